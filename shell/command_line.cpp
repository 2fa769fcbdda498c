/*
 * Turns the program's arguments into one CommandLine that says what to do, without doing any of
 * it. ParseCommandLine goes through them from left to right, with OptionValue fetching values and
 * ReadScale and ReadYear checking them. The first mistake ends the reading with an Error result
 * that carries the message. Rules that involve two options are checked after the loop, so the
 * options may come in either order.
 */
#include "shell/command_line.h"

#include "budgetfiles/file_year.h"

#include <charconv>
#include <string_view>

namespace klunk {

namespace {
CommandLine Failure(std::string message)
{
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.error = std::move(message);
    return c;
}

// The number must fill the whole text, so "2x" and an empty text are refused, and scale is left
// alone on failure. A plain 0 passes and means the same as "fit".
bool ReadScale(const std::string& text, int& scale)
{
    if (text == "fit") {
        scale = 0;
        return true;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > kLargestScale)
        return false;
    scale = value;
    return true;
}

bool ReadYear(const std::string& text, int& year)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The length test alone would let "-123" and "0000" through, so the value must also be at
    // least 1. That keeps 0 free to mean that no year was given.
    if (text.size() != 4 || ec != std::errc{} || end != text.data() + text.size() || value < 1)
        return false;
    year = value;
    return true;
}

// An option with a value, as "--name VALUE" or "--name=VALUE".
enum class Valued { No, Missing, Given };
// When the value is a separate argument, i moves on to it, so the caller's loop does not read it
// again as an option. Whatever comes next is taken: "--export-csv --help" names a file called
// "--help".
Valued OptionValue(const std::vector<std::string>& arguments, size_t& i, std::string_view name, std::string& value)
{
    const std::string& a = arguments[i];
    if (a == name) {
        if (i + 1 >= arguments.size())
            return Valued::Missing;
        value = arguments[++i];
        return Valued::Given;
    }
    // The "=" must follow the name directly, so a longer option that merely begins alike does not
    // match. "--scale=" counts as Given with an empty value, which the caller has to refuse.
    if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') {
        value = a.substr(name.size() + 1);
        return Valued::Given;
    }
    return Valued::No;
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine c;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // This stays bound to the option itself when i moves on to the value; the --month check
        // below relies on that.
        const std::string& a = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        std::string value;
        // Help and version return at once, so nothing after them is checked, but a mistake before
        // them is still reported.
        if (a == "--help" || a == "-h") {
            c.action = CommandLine::Action::Help;
            return c;
        }
        if (a == "--version") {
            c.action = CommandLine::Action::Version;
            return c;
        }
        if (a == "--high-contrast") {
            c.highContrast = true;
        } else if (const Valued v = OptionValue(arguments, i, "--scale", value); v != Valued::No) {
            if (v == Valued::Missing)
                return Failure("--scale needs \"fit\" or a number");
            if (!ReadScale(value, c.scale))
                return Failure("--scale takes \"fit\" or a whole number from 1 to " + std::to_string(kLargestScale) +
                               ", not \"" + value + "\"");
        } else if (const Valued v = OptionValue(arguments, i, "--export-csv", c.exportFile); v != Valued::No) {
            // The value was written straight into c.exportFile, so "--export-csv=" shows up here
            // as an empty name.
            if (v == Valued::Missing || c.exportFile.empty())
                return Failure("--export-csv needs a budget file");
            c.action = CommandLine::Action::ExportCsv;
        } else if (a == "--launcher-message" && hasNext) {
            // The rest of the line is ignored. Without a text the option falls through to the
            // unknown ones.
            c.launcherMessage = arguments[++i];
            c.action = CommandLine::Action::LauncherMessage;
            return c;
        } else if (a == "--export-year-csv") {
            c.action = CommandLine::Action::ExportYearCsv;
        } else if (const Valued v = OptionValue(arguments, i, "--year", value); v != Valued::No) {
            if (v == Valued::Missing)
                return Failure("--year needs a year");
            if (!ReadYear(value, c.year))
                return Failure("--year takes a year of four digits, not \"" + value + "\"");
        } else if (a == "--import" || a == "--month") {
            if (!hasNext)
                return Failure(a + (a == "--import" ? " needs a statement file" : " needs a month such as mar"));
            (a == "--import" ? c.statement : c.month) = arguments[++i];
            if (a == "--month" && MonthNumberOfCode(c.month) == 0)
                return Failure("--month takes a month's three letters, jan to dec, not \"" + c.month + "\"");
            // Either of the two options sets the action; whether both were given is settled after
            // the loop.
            c.action = CommandLine::Action::Import;
        } else if (a == "--read-statement" && hasNext && arguments.size() == 2) {
            // The program's own statement-reading mode, which it starts as a child; not for people.
            c.action = CommandLine::Action::ReadStatement;
            // Accepted only when the option and its file are the whole command line; with anything
            // more it is an unknown option.
            c.statement = arguments[++i];
            return c;
        } else {
            return Failure("unknown option \"" + a + "\"");
        }
    }
    // Only a year that was really given is non-zero here, so this catches --year on its own or
    // with another action.
    if (c.year != 0 && c.action != CommandLine::Action::ExportYearCsv)
        return Failure("--year goes with --export-year-csv");
    if (c.action == CommandLine::Action::Import && (c.statement.empty() || c.month.empty()))
        return Failure("--import FILE and --month MONTH go together");
    return c;
}

// Written by hand, so a new option or a changed default has to be entered here too.
// --launcher-message and --read-statement are left out, as people do not type them.
std::string UsageText()
{
    return "Usage: klunk [OPTION]\n"
           "KLUNK, the Klunk's budget program: a household budget for each month with a teddy bear.\n"
           "\n"
           "  --scale fit|N      fit: fill the screen's largest 4:3 area, drawn sharp (the default);\n"
           "                     N: show the program N times enlarged; overrides the Scale setting\n"
           "  --high-contrast    every text and the focus ring stand out at least 4.5:1;\n"
           "                     overrides the HighContrast setting and the desktop\n"
           "  --export-csv FILE  write budget FILE as CSV to standard output and exit\n"
           "                     (a path, or a bare name such as fenwix.jan in the home folder)\n"
           "  --export-year-csv  write the twelve months' budgets against their spend-down\n"
           "                     sheets as CSV to standard output and exit\n"
           "  --year YYYY        with --export-year-csv: that year, kept in the year folders\n"
           "                     (default: the current year)\n"
           "  --import FILE --month MONTH\n"
           "                     take the spending of bank statement FILE (OFX, QIF or CSV)\n"
           "                     onto MONTH's spend-down sheet (jan ... dec), save it and exit\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n";
}

}  // namespace klunk
