/*
 * Turns a fixed name such as "calc.exe" into a running desktop program. A static table gives each
 * name a kind, used in messages, and an ordered list of candidates. StartOutsideProgram asks the
 * launcher held by Services() for them in turn, and the first one found decides the result; a
 * failure ends in a message box and false.
 */
#include "platform/outside_programs.h"

#include "platform/services.h"

#include <QMap>

namespace klunk {

namespace {
struct TableRow {
    QString kind;
    std::vector<ProgramChoice> choices;
};

// Built at the first call and kept until exit, so references into it stay valid. Keys match
// exactly, case included: "Calc.exe" finds nothing.
const QMap<QString, TableRow>& Table()
{
    // xdg-open comes last where the desktop's own choice for the file type is a fair stand-in;
    // a calculator has no file to open, so there it would do nothing.
    static const QMap<QString, TableRow> table{
        {"write.exe",
         {"word processor", {{"lowriter", {}}, {"libreoffice", {"--writer"}}, {"abiword", {}}, {"xdg-open", {}}}}},
        {"calc.exe",
         {"calculator",
          {{"gnome-calculator", {}},
           {"kcalc", {}},
           {"galculator", {}},
           {"mate-calc", {}},
           {"qalculate-gtk", {}},
           {"qalculate-qt", {}},
           {"xcalc", {}}}}},
        {"notepad",
         {"text editor",
          {{"gnome-text-editor", {}},
           {"gedit", {}},
           {"kate", {}},
           {"kwrite", {}},
           {"mousepad", {}},
           {"pluma", {}},
           {"xed", {}},
           {"featherpad", {}},
           {"leafpad", {}},
           {"xdg-open", {}}}}},
        {"pbrush",
         {"paint program", {{"kolourpaint", {}}, {"pinta", {}}, {"mtpaint", {}}, {"gimp", {}}, {"xdg-open", {}}}}},
    };
    return table;
}

QString ChoiceNames(const std::vector<ProgramChoice>& choices)
{
    QStringList names;
    for (const ProgramChoice& c : choices)
        names << c.executable;
    return names.join(", ");
}
}  // namespace

const std::vector<ProgramChoice>& OutsideProgramChoices(const QString& name)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<ProgramChoice> none;
    const auto it = Table().constFind(name);
    return it == Table().constEnd() ? none : it->choices;
}

QString OutsideProgramKind(const QString& name)
{
    // An unknown name stands for itself, so a message still has something to show.
    const auto it = Table().constFind(name);
    return it == Table().constEnd() ? name : it->kind;
}

bool StartOutsideProgram(const QString& name, const QStringList& arguments)
{
    ProgramLauncher* launcher = Services().launcher;
    const std::vector<ProgramChoice>& choices = OutsideProgramChoices(name);
    for (const ProgramChoice& choice : choices) {
        // With no launcher set, each path is empty and the loop ends in the "not installed"
        // message.
        const QString path = launcher ? launcher->find(choice.executable) : QString();
        if (path.isEmpty())
            continue;
        // The candidate's own arguments go first: "write.exe" with "a.txt" through libreoffice
        // runs with "--writer", "a.txt".
        if (launcher->startDetached(path, choice.leadingArguments + arguments))
            return true;
        // A program that is found but does not start ends the search; later candidates are not
        // tried.
        Ask("KLUNK could not start the " + OutsideProgramKind(name) + " " + path + ".", Buttons::Ok, Icon::Exclamation);
        return false;
    }
    if (choices.empty())
        Ask("KLUNK knows no program called " + name + ".", Buttons::Ok, Icon::Exclamation);
    else
        Ask("No " + OutsideProgramKind(name) + " is installed. KLUNK looks for " + ChoiceNames(choices) + ".",
            Buttons::Ok, Icon::Exclamation);
    return false;
}

}  // namespace klunk
