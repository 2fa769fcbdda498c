#include "platform/outside_programs.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

struct Case {
    // Becomes the ending of the test's name, so gtest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    QStringList installed;
    QString program;
    QString expectedPath;
    QStringList expectedArguments;
};

class OutsideProgramTest : public ::testing::TestWithParam<Case> {};

// The first installed stand-in wins, with its own leading arguments before the document.
TEST_P(OutsideProgramTest, StartsTheFirstInstalledStandIn)
{
    test::TestServices services;
    services.launcher.installed = GetParam().installed;
    // Spaces, quotes and `$(` must arrive unchanged as one argument, which a command line passed
    // through a shell would break up.
    const QString document = "/home/a b/it's \"here\"; $(rm -rf x).doc";
    ASSERT_TRUE(StartOutsideProgram(GetParam().program, {document}));
    ASSERT_EQ(services.launcher.started.size(), 1u);
    EXPECT_EQ(services.launcher.started[0].path, GetParam().expectedPath);
    EXPECT_EQ(services.launcher.started[0].arguments, GetParam().expectedArguments + QStringList{document});
    EXPECT_TRUE(services.messages.asked.empty());
}

// The order of `installed` does not decide: abiword is listed before lowriter, yet lowriter
// starts. For libreoffice the arguments become `--writer`, then the document.
INSTANTIATE_TEST_SUITE_P(
    Table, OutsideProgramTest,
    ::testing::Values(
        Case{"writer_before_abiword", {"abiword", "lowriter"}, "write.exe", "/usr/bin/lowriter", {}},
        Case{"libreoffice_as_writer", {"xdg-open", "libreoffice"}, "write.exe", "/usr/bin/libreoffice", {"--writer"}},
        Case{"desktop_choice_last", {"xdg-open"}, "notepad", "/usr/bin/xdg-open", {}},
        Case{"paint_program", {"gimp", "mtpaint"}, "pbrush", "/usr/bin/mtpaint", {}},
        Case{"calculator", {"xcalc", "galculator"}, "calc.exe", "/usr/bin/galculator", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideProgram, NothingInstalledIsSaidByKindAndNothingStarts)
{
    test::TestServices services;
    services.launcher.installed = {"xdg-open"};  // no stand-in for a calculator
    EXPECT_FALSE(StartOutsideProgram("calc.exe", {}));
    EXPECT_TRUE(services.launcher.started.empty());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("No calculator is installed."));
    EXPECT_TRUE(services.messages.asked[0].text.contains("xcalc"));
}

TEST(OutsideProgram, AFailedStartNamesTheProgram)
{
    test::TestServices services;
    services.launcher.installed = {"kolourpaint"};
    // The program is found but its start fails, so the message gives the path that was tried, not
    // the name asked for.
    services.launcher.startFails = true;
    EXPECT_FALSE(StartOutsideProgram("pbrush", {"/tmp/a.bmp"}));
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].text, "KLUNK could not start the paint program /usr/bin/kolourpaint.");
}

TEST(OutsideProgram, AnUnknownNameStartsNothing)
{
    test::TestServices services;
    // xdg-open serves "notepad" in the table above, but here the document must not fall through to
    // it.
    services.launcher.installed = {"xdg-open"};
    EXPECT_FALSE(StartOutsideProgram("", {"/tmp/NOTE.TXT"}));
    EXPECT_TRUE(services.launcher.started.empty());
    EXPECT_EQ(services.messages.asked.size(), 1u);
}

}  // namespace
}  // namespace klunk
