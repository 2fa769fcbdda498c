#include "platform/events.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <utility>
#include <vector>

namespace klunk {

namespace {
int g_waitingDepth = 0;
int g_nextListener = 0;
std::vector<std::pair<int, WaitingListener>> g_listeners;

void TellListeners(bool waiting)
{
    // A listener may add or remove listeners: call a copy.
    const auto listeners = g_listeners;
    for (const auto& [id, listener] : listeners)
        listener(waiting);
}
}  // namespace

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

int AddWaitingListener(WaitingListener listener)
{
    g_listeners.emplace_back(++g_nextListener, std::move(listener));
    return g_nextListener;
}

void RemoveWaitingListener(int id)
{
    std::erase_if(g_listeners, [id](const auto& entry) { return entry.first == id; });
}

WaitingHandler::WaitingHandler()
{
    if (++g_waitingDepth == 1)
        TellListeners(true);
}
WaitingHandler::~WaitingHandler()
{
    if (--g_waitingDepth == 0)
        TellListeners(false);
}

}  // namespace klunk
