#include "tests/support/test_services.h"

#include <QFile>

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
    return sections[section];
}

bool MemorySettings::write(const QString& section, const QString& key, const QByteArray& value)
{
    if (failWrites)
        return false;
    auto& pairs = sections[section];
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
    Services() = ServiceSet{};
}

}  // namespace klunk::test
