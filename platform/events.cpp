#include "platform/events.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace klunk {

namespace {
int g_waitingDepth = 0;
}

void Yield()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void IdleCount(long passes)
{
    if (passes > 0)
        QThread::usleep(static_cast<unsigned long>(passes));
}

void YieldTimes(long count)
{
    // Thousands of yields in a row would spin a core; spend their time sleeping between event passes.
    QDeadlineTimer deadline(std::chrono::microseconds(count * 25));
    while (!deadline.hasExpired()) {
        Yield();
        const auto left = deadline.remainingTimeNSecs() / 1000;
        if (left > 0)
            QThread::usleep(static_cast<unsigned long>(std::min<qint64>(left, 5000)));
    }
}

void WaitUntil(const std::function<bool()>& done)
{
    WaitingHandler waiting;
    Yield();
    while (!done()) {
        // Every change of a wait's flag comes from an event handler on this thread, so this wakes.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool HandlerWaiting()
{
    return g_waitingDepth > 0;
}

WaitingHandler::WaitingHandler()
{
    ++g_waitingDepth;
}
WaitingHandler::~WaitingHandler()
{
    --g_waitingDepth;
}

}  // namespace klunk
