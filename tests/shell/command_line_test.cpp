#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

using Action = CommandLine::Action;

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    int scale;
    std::string exportFile;
};

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCommandLineTest, Reads)
{
    const CommandLine c = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(c.action, GetParam().action) << c.error;
    EXPECT_EQ(c.scale, GetParam().scale);
    EXPECT_EQ(c.exportFile, GetParam().exportFile);
    EXPECT_EQ(c.error.empty(), c.action != Action::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ParseCommandLineTest,
    ::testing::Values(Case{"nothing_runs", {}, Action::Run, -1, ""},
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
                      Case{"unknown_option", {"--frobnicate"}, Action::Error, -1, ""},
                      Case{"stray_word", {"fenwix.jan"}, Action::Error, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The launcher's message for a box: taken whole, whatever it says, and nothing after it runs.
TEST(ParseCommandLine, LauncherMessage)
{
    const CommandLine c = ParseCommandLine({"--launcher-message", "--help me: \"/x\" could not be made", "--version"});
    EXPECT_EQ(c.action, Action::LauncherMessage);
    EXPECT_EQ(c.launcherMessage, "--help me: \"/x\" could not be made");
    EXPECT_EQ(ParseCommandLine({"--launcher-message"}).action, Action::Error);
}

TEST(UsageText, ListsEveryOption)
{
    for (const char* option : {"--scale fit|N", "--export-csv FILE", "--export-year-csv", "--help", "--version"})
        EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace klunk
