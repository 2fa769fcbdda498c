#pragma once
// Outside programs by the names the program knows them by ("write.exe", "calc.exe",
// "notepad", "pbrush"), each mapped to the first stand-in this desktop has installed. They are
// started detached with an argument list, never through a shell, so a path holding blanks,
// quotes or shell characters reaches the program whole, as one argument.

#include <QString>
#include <QStringList>
#include <vector>

namespace klunk {

// One program that can stand in for a name, with the arguments it needs before ours.
struct ProgramChoice {
    QString executable;
    QStringList leadingArguments;
};

// The stand-ins for `name` in order of preference; empty for a name the table does not hold.
const std::vector<ProgramChoice>& OutsideProgramChoices(const QString& name);
// What a person calls the program behind `name`: "word processor", "calculator", ...
QString OutsideProgramKind(const QString& name);

// Finding and starting programs, injectable so that tests record what would have started.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Full path of an installed executable found on the search path, or empty.
    virtual QString find(const QString& executable) = 0;
    // Starts the program without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString& path, const QStringList& arguments) = 0;
};

// Starts the stand-in for `name` with `arguments` after its own leading ones. A name the table
// does not hold, a program that is not installed or one that fails to start is reported in a
// message box naming what was missing; then it returns false.
bool StartOutsideProgram(const QString& name, const QStringList& arguments);

}  // namespace klunk
