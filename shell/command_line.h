#pragma once
// What the person asked for on the command line. Read before any window exists, so that
// --help, --version, --export-csv and --export-year-csv work without a display.

#include <string>
#include <vector>

namespace klunk {

struct CommandLine {
    enum class Action { Run, Help, Version, ExportCsv, ExportYearCsv, Import, ReadStatement, LauncherMessage, Error };
    Action action = Action::Run;
    bool highContrast = false;  // --high-contrast: on whatever the setting and the desktop say
    int scale = -1;             // -1: not given (the "Scale" setting decides); 0: fit the screen; else the factor
    std::string exportFile;     // with ExportCsv: a path, or a bare name looked up in the home folder
    int year = 0;               // with ExportYearCsv: the year given by --year, 0 for the current year
    std::string statement;      // with Import: the bank statement; with ReadStatement: the file the child reads
    std::string month;          // with Import: the month code of the spend-down sheet ("mar")
    std::string error;          // with Error: what was wrong, for standard error
    // With LauncherMessage: why the launcher cannot start KLUNK, shown in a message box (the launcher's own
    // "--launcher-message TEXT"; started from the desktop menu, the person sees no standard error).
    std::string launcherMessage;
};

inline constexpr int kLargestScale = 16;

// `arguments` without the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace klunk
