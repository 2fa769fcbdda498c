/*
 * Checks how a list of arguments becomes a CommandLine: the action to take, the values that go
 * with it and an error text when the list is refused. Most cases run through one table, where each
 * row goes to ParseCommandLine and the fields of the result are compared. High contrast and the
 * launcher's message have tests of their own, because the table does not look at their fields. A
 * last test holds the usage text to a list of options.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments without a program name, and the result they must give. In
// scale, -1 means that none was given and 0 means fit.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    int scale;
    std::string exportFile;
    // Rows that leave the year out expect 0, the value for no year given.
    int year = 0;
};

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCommandLineTest, Reads)
{
    const CommandLine c = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(c.action, GetParam().action) << c.error;
    EXPECT_EQ(c.scale, GetParam().scale);
    EXPECT_EQ(c.exportFile, GetParam().exportFile);
    EXPECT_EQ(c.year, GetParam().year);
    // The error text is filled exactly when the action is Error, so a refusal without a reason
    // fails, and so does a reason left behind by a successful parse.
    EXPECT_EQ(c.error.empty(), c.action != Action::Error);
}

// Refused rows expect scale -1, so a bad value must not stay in the result: "17" and "1.5" both
// leave it untouched. Help still keeps a scale read before it, hence the 2. Options that belong
// together are accepted in either order but refused alone, as --year without --export-year-csv or
// --month without --import. A month is its short lower-case code, so "mar" passes while "March"
// and "dat" do not. For imports and statements the table checks the action, not the file or month
// taken.
INSTANTIATE_TEST_SUITE_P(
    Options, ParseCommandLineTest,
    ::testing::Values(
        Case{"nothing_runs", {}, Action::Run, -1, ""},
        Case{"help_wins_over_the_rest", {"--scale", "2", "--help"}, Action::Help, 2, ""},
        Case{"version", {"--version"}, Action::Version, -1, ""},
        Case{"scale_apart", {"--scale", "3"}, Action::Run, 3, ""},
        Case{"scale_joined", {"--scale=0"}, Action::Run, 0, ""},
        Case{"scale_fit", {"--scale", "fit"}, Action::Run, 0, ""},
        Case{"scale_fit_joined", {"--scale=fit"}, Action::Run, 0, ""},
        Case{"scale_fractional_is_not_taken", {"--scale", "1.5"}, Action::Error, -1, ""},
        Case{"scale_missing", {"--scale"}, Action::Error, -1, ""},
        Case{"scale_not_a_number", {"--scale", "2x"}, Action::Error, -1, ""},
        Case{"scale_negative", {"--scale", "-1"}, Action::Error, -1, ""},
        Case{"scale_too_large", {"--scale", "17"}, Action::Error, -1, ""},
        Case{"export_bare_name", {"--export-csv", "fenwix.jan"}, Action::ExportCsv, -1, "fenwix.jan"},
        Case{"export_joined_path", {"--export-csv=/a b/c"}, Action::ExportCsv, -1, "/a b/c"},
        Case{"export_missing", {"--export-csv"}, Action::Error, -1, ""},
        Case{"export_empty", {"--export-csv="}, Action::Error, -1, ""},
        Case{"export_year", {"--export-year-csv"}, Action::ExportYearCsv, -1, ""},
        Case{"export_year_takes_no_file", {"--export-year-csv", "fenwix.jan"}, Action::Error, -1, ""},
        Case{"export_year_joined", {"--export-year-csv=x"}, Action::Error, -1, ""},
        Case{"export_year_of_a_year", {"--export-year-csv", "--year", "2025"}, Action::ExportYearCsv, -1, "", 2025},
        Case{"year_joined_first", {"--year=1996", "--export-year-csv"}, Action::ExportYearCsv, -1, "", 1996},
        Case{"year_of_two_digits", {"--export-year-csv", "--year", "96"}, Action::Error, -1, ""},
        Case{"year_not_a_number", {"--export-year-csv", "--year", "20x5"}, Action::Error, -1, ""},
        Case{"year_missing", {"--export-year-csv", "--year"}, Action::Error, -1, ""},
        Case{"year_without_the_year_csv", {"--year", "2025"}, Action::Error, -1, ""},
        Case{"import", {"--import", "bank.csv", "--month", "mar"}, Action::Import, -1, ""},
        Case{"import_month_first", {"--month", "dec", "--import", "b.ofx"}, Action::Import, -1, ""},
        Case{"import_without_month", {"--import", "bank.csv"}, Action::Error, -1, ""},
        Case{"month_without_import", {"--month", "mar"}, Action::Error, -1, ""},
        Case{"import_bad_month", {"--import", "b.csv", "--month", "March"}, Action::Error, -1, ""},
        Case{"import_default_is_no_month", {"--import", "b.csv", "--month", "dat"}, Action::Error, -1, ""},
        Case{"import_missing_file", {"--month", "mar", "--import"}, Action::Error, -1, ""},
        Case{"read_statement", {"--read-statement", "x.ofx"}, Action::ReadStatement, -1, ""},
        Case{"read_statement_alone", {"--read-statement", "x", "--help"}, Action::Error, -1, ""},
        Case{"unknown_option", {"--frobnicate"}, Action::Error, -1, ""},
        Case{"stray_word", {"fenwix.jan"}, Action::Error, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// High contrast goes with running and with a factor, in either order; it asks for nothing more.
TEST(ParseCommandLine, HighContrast)
{
    EXPECT_FALSE(ParseCommandLine({}).highContrast);
    // The scale is given before and after the switch, and in both spellings, to show that neither
    // option swallows the other.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--high-contrast"}, {"--high-contrast", "--scale", "2"}, {"--scale=2", "--high-contrast"}}) {
        const CommandLine c = ParseCommandLine(arguments);
        EXPECT_EQ(c.action, Action::Run) << c.error;
        EXPECT_TRUE(c.highContrast);
    }
    // The option is a plain switch, so a joined value is an error and not a yes.
    EXPECT_EQ(ParseCommandLine({"--high-contrast=yes"}).action, Action::Error);
}

// The launcher's message for a box: taken whole, whatever it says, and nothing after it runs.
TEST(ParseCommandLine, LauncherMessage)
{
    // The message itself begins with "--help" and is followed by a real option. Reading either as
    // an option would change the action to Help or Version.
    const CommandLine c = ParseCommandLine({"--launcher-message", "--help me: \"/x\" could not be made", "--version"});
    EXPECT_EQ(c.action, Action::LauncherMessage);
    EXPECT_EQ(c.launcherMessage, "--help me: \"/x\" could not be made");
    EXPECT_EQ(ParseCommandLine({"--launcher-message"}).action, Action::Error);
}

TEST(UsageText, ListsEveryOption)
{
    // These are literal pieces of the usage text, placeholders included, so rewording FILE or YYYY
    // there means changing them here too.
    for (const char* option : {"--scale fit|N", "--export-csv FILE", "--export-year-csv", "--year YYYY",
                               "--import FILE --month MONTH", "--high-contrast", "--help", "--version"})
        EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace klunk
