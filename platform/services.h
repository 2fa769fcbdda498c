#pragma once
// The toolkit services the program leans on, each behind a small interface so that tests
// answer message boxes, record sounds and redirect settings. `Services()` holds the ones in
// use; the program installs the Qt ones at start, tests install stand-ins.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace klunk {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::Ok;
    QString title;  // empty: the application title "KLUNK"
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer ask(const MessageRequest& request) = 0;
};

// One sound at a time: a new sound ends the one playing. Missing files are silent.
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void play(const QString& file, bool looped) = 0;
};

// The per-user settings store: read all pairs of a section, write one entry. Values are bytes, as the file
// system gives a folder's name, so a name that is not valid UTF-8 round-trips.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::vector<std::pair<QString, QByteArray>> readSection(const QString& section) = 0;
    // False when the entry could not be stored.
    virtual bool write(const QString& section, const QString& key, const QByteArray& value) = 0;
    // Where the entries are kept, for a message when they cannot be written.
    virtual QString location() const { return {}; }
};

// Time of day and date, injectable so that animations and date stamps can be stepped.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    int secondsSinceMidnight() const { return now().time().msecsSinceStartOfDay() / 1000; }
};

class ProgramLauncher;

struct ServiceSet {
    MessageService* messages = nullptr;
    SoundService* sound = nullptr;
    SettingsStore* settings = nullptr;
    Clock* clock = nullptr;
    ProgramLauncher* launcher = nullptr;  // outside programs (platform/outside_programs.h)
    // Ends the program at once from any depth; tests replace it with one that throws.
    std::function<void()> endProgram;
};

ServiceSet& Services();

// Shorthands the program uses everywhere.
Answer Ask(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
           Answer defaultButton = Answer::Ok, const QString& title = {});
void PlaySound(const QString& file, bool looped = false);
[[noreturn]] void EndProgram();

// Thrown by the test stand-in of endProgram, so a test sees where the program would have ended.
struct ProgramEnded {};

}  // namespace klunk
