/*
 * Puts in-memory doubles behind the shared Services() set for as long as a TestServices object
 * lives. Tests fill public fields to steer answers and failures, then read the recorded calls
 * back. WaitScript works separately, through a waiting listener that feeds steps to the event
 * loop.
 */
#include "tests/support/test_services.h"

#include "platform/events.h"

#include <QFile>
#include <QTimer>

namespace klunk::test {

Answer ScriptedMessages::ask(const MessageRequest& request)
{
    asked.push_back(request);
    if (answers.empty())
        return request.defaultButton;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::vector<std::pair<QString, QByteArray>> MemorySettings::readSection(const QString& section)
{
    // An unknown section is created empty by this lookup, so reading also adds it to sections.
    return sections[section];
}

bool MemorySettings::write(const QString& section, const QString& key, const QByteArray& value)
{
    if (failWrites)
        return false;
    auto& pairs = sections[section];
    // Overwriting in place keeps keys unique and in first-written order.
    for (auto& [k, v] : pairs) {
        if (k == key) {
            v = value;
            return true;
        }
    }
    pairs.emplace_back(key, value);
    return true;
}

bool MemorySettings::write(const QString& section, const QString& key, const QString& value)
{
    return write(section, key, QFile::encodeName(value));
}

QString RecordingLauncher::find(const QString& executable)
{
    return installed.contains(executable) ? "/usr/bin/" + executable : QString();
}

bool RecordingLauncher::startDetached(const QString& path, const QStringList& arguments)
{
    // A failed start leaves no entry in started.
    if (startFails)
        return false;
    started.push_back({path, arguments});
    return true;
}

TestServices::TestServices()
{
    ServiceSet& s = Services();
    s.messages = &messages;
    s.sound = &sound;
    s.settings = &settings;
    s.clock = &clock;
    s.launcher = &launcher;
    s.endProgram = [] { throw ProgramEnded{}; };
}

TestServices::~TestServices()
{
    // Resets to a default set, not the previous one, so nested instances would lose the outer
    // one's services.
    Services() = ServiceSet{};
}

WaitScript::WaitScript(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
{
    m_listener = AddWaitingListener([this](bool waiting) {
        if (!waiting || m_next >= m_steps.size())
            return;
        // Not from inside the handler that begins to wait: from the loop its wait runs.
        QTimer::singleShot(0, [step = m_steps[m_next]] { step(); });
        // Counts the step once queued, before it runs.
        ++m_next;
    });
}

WaitScript::~WaitScript()
{
    RemoveWaitingListener(m_listener);
}

}  // namespace klunk::test
