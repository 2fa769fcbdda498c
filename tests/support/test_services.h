#pragma once
// Stand-ins for the services in widget tests: scripted message-box answers, a recording sound
// player, settings in memory and a clock that tests set.

#include "platform/outside_programs.h"
#include "platform/services.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace klunk::test {

// Answers message boxes from a script; with the script used up it gives the default button.
class ScriptedMessages : public MessageService {
public:
    Answer ask(const MessageRequest& request) override;
    std::deque<Answer> answers;
    std::vector<MessageRequest> asked;
};

class RecordingSound : public SoundService {
public:
    struct Played {
        QString file;
        bool looped;
    };
    void play(const QString& file, bool looped) override { played.push_back({file, looped}); }
    std::vector<Played> played;
};

class MemorySettings : public SettingsStore {
public:
    std::vector<std::pair<QString, QByteArray>> readSection(const QString& section) override;
    bool write(const QString& section, const QString& key, const QByteArray& value) override;
    // A folder given as Qt text, stored as the file system's bytes.
    bool write(const QString& section, const QString& key, const QString& value);
    std::map<QString, std::vector<std::pair<QString, QByteArray>>> sections;
    bool failWrites = false;  // a store that cannot be written
};

class FakeClock : public Clock {
public:
    QDateTime now() const override { return time; }
    QDateTime time{QDate(2026, 3, 7), QTime(10, 30, 0)};
};

// Knows the programs a test says are installed (as "/usr/bin/<name>") and records each start.
class RecordingLauncher : public ProgramLauncher {
public:
    struct Started {
        QString path;
        QStringList arguments;
    };
    QString find(const QString& executable) override;
    bool startDetached(const QString& path, const QStringList& arguments) override;
    QStringList installed;
    bool startFails = false;
    std::vector<Started> started;
};

// Runs one step each time the program begins to wait for the person, in order, from the event loop the wait runs,
// so that a test answers a wait when it is there rather than after a guessed time. A step's posted keys and clicks
// arrive in the order posted; a step queued with QTimer::singleShot(0, …) runs after them.
class WaitScript {
public:
    explicit WaitScript(std::vector<std::function<void()>> steps);
    ~WaitScript();
    WaitScript(const WaitScript&) = delete;
    WaitScript& operator=(const WaitScript&) = delete;
    std::size_t stepsRun() const { return m_next; }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    int m_listener = 0;
};

// A fresh set of stand-ins installed into Services(); endProgram throws ProgramEnded.
struct TestServices {
    TestServices();
    ~TestServices();
    ScriptedMessages messages;
    RecordingSound sound;
    MemorySettings settings;
    FakeClock clock;
    RecordingLauncher launcher;
};

}  // namespace klunk::test
