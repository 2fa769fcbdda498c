/*
 * Checks the pure string rules behind the home folder, passing settings and environment values in
 * as plain arguments so that no real file or variable is read. One table drives FormHomePath from
 * settings pairs, a second drives LauncherHomePath from three candidate folders, and two small
 * tests fix the first-run and screen-width rules.
 */
#include "shell/home_path.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

struct HomeCase {
    const char* name;
    SettingPairs pairs;
    std::string expected;
};

class HomePathTest : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomePathTest, FormsHomePath)
{
    EXPECT_EQ(FormHomePath(GetParam().pairs, '\\'), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, HomePathTest,
    ::testing::Values(
        HomeCase{"plain_folder", {{"HomeDir", "D:\\Budget"}}, "D:\\Budget\\"},
        HomeCase{"install_folder_gets_short_form", {{"HomeDir", "C:\\Program Files\\Klunk"}}, "c:\\progra~1\\klunk\\"},
        HomeCase{"install_folder_other_case_unchanged",
                 {{"HomeDir", "c:\\program files\\klunk"}},
                 "c:\\program files\\klunk\\"},
        HomeCase{"root_gets_second_separator", {{"HomeDir", "C:\\"}}, "C:\\\\"},
        HomeCase{"other_keys_ignored", {{"Colour", "red"}, {"HomeDir", "E:\\k"}, {"homedir", "F:\\x"}}, "E:\\k\\"},
        HomeCase{"no_homedir_key_leaves_empty", {{"Other", "x"}}, ""}, HomeCase{"empty_section", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomePath, UsesPlatformSeparator)
{
    EXPECT_EQ(FormHomePath({{"HomeDir", "/home/bear/klunk"}}, '/'), "/home/bear/klunk/");
}

// Any entry ends the first run, even one that is not HomeDir.
TEST(StartUpRules, FirstRunOnlyWhenSectionHasNoEntry)
{
    EXPECT_TRUE(IsFirstRun({}));
    EXPECT_FALSE(IsFirstRun({{"Other", "x"}}));
}

TEST(StartUpRules, ReminderAboveSixHundredForty)
{
    EXPECT_FALSE(NeedsScreenReminder(640));
    EXPECT_TRUE(NeedsScreenReminder(641));
    EXPECT_TRUE(NeedsScreenReminder(1024));
}

// A null pointer stands for a variable that is not set.
struct LauncherHomeCase {
    const char* name;
    const char* klunkHome;
    const char* xdgDataHome;
    const char* home;
    std::string expected;
};

class LauncherHomePathTest : public ::testing::TestWithParam<LauncherHomeCase> {};

TEST_P(LauncherHomePathTest, FollowsTheLauncher)
{
    const LauncherHomeCase& c = GetParam();
    EXPECT_EQ(LauncherHomePath(c.klunkHome, c.xdgDataHome, c.home), c.expected);
}

// The first non-empty value wins, and each source has its own suffix: /srv/budgets gains only a
// slash, /x gains klunk/, and /home/ann gains .local/share/klunk/. A relative first value is kept
// as written.
INSTANTIATE_TEST_SUITE_P(
    Shell, LauncherHomePathTest,
    ::testing::Values(LauncherHomeCase{"klunk_home_first", "/srv/budgets", "/x", "/home/ann", "/srv/budgets/"},
                      LauncherHomeCase{"then_xdg_data_home", nullptr, "/x", "/home/ann", "/x/klunk/"},
                      LauncherHomeCase{"then_home", nullptr, nullptr, "/home/ann", "/home/ann/.local/share/klunk/"},
                      LauncherHomeCase{"empty_counts_as_unset", "", "", "/home/ann", "/home/ann/.local/share/klunk/"},
                      LauncherHomeCase{"relative_klunk_home", "-dash home", nullptr, "/h", "-dash home/"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klunk
