// The viewer table goes by the name's last four characters, letter case included, and the file reaches the
// program as one whole path whatever it holds.

#include "files/file_list.h"
#include "pictures/viewer_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace klunk {
namespace {

// The label becomes the suffix of the test's name, so it must be unique and hold letters, digits
// and underscores only. An empty program means that no viewer is expected.
struct ViewerCase {
    const char* label;
    const char* fileName;
    std::optional<std::string> program;
};

class ViewerForTest : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(ViewerForTest, ChoosesByTheLastFourCharactersExactly)
{
    // Comparing with an optional covers both outcomes at once: the right program, or none at all.
    EXPECT_EQ(ViewerFor(GetParam().fileName), GetParam().program);
}

// The refusals are near misses. "note.txt.bak" ends in ".bak", "note.txt " ends in "txt " with the
// blank counted, and "txt" is shorter than an ending, as is the empty name, so a lookup must not
// reach before the start of the string. ".txt" alone is just long enough.
INSTANTIATE_TEST_SUITE_P(
    Names, ViewerForTest,
    ::testing::Values(ViewerCase{"note", "shopping.txt", "notepad"}, ViewerCase{"bitmap", "bear.bmp", "pbrush"},
                      ViewerCase{"pcx", "old.pcx", "pbrush"}, ViewerCase{"only_the_ending", ".txt", "notepad"},
                      ViewerCase{"capitals", "NOTE.TXT", std::nullopt},
                      ViewerCase{"mixed_case", "Bear.Bmp", std::nullopt},
                      ViewerCase{"ending_not_last", "note.txt.bak", std::nullopt},
                      ViewerCase{"trailing_blank", "note.txt ", std::nullopt},
                      ViewerCase{"short_name", "txt", std::nullopt}, ViewerCase{"empty", "", std::nullopt},
                      ViewerCase{"other_kind", "budget.doc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The browser lists names with its pattern regardless of case, but opens them only by the exact ending: a
// listed NOTE.TXT has no viewer.
TEST(ViewerTable, ListedWithoutCaseButOpenedOnlyWithSmallLetters)
{
    // The pattern holds two alternatives parted by a semicolon, and matching one of them is
    // enough.
    for (const char* name : {"NOTE.TXT", "note.txt", "PIC.BMP", "pic.bmp"})
        EXPECT_TRUE(MatchesPattern(name, "*.bmp;*.txt")) << name;
    EXPECT_FALSE(ViewerFor("NOTE.TXT"));
    EXPECT_FALSE(ViewerFor("PIC.BMP"));
    EXPECT_TRUE(ViewerFor("note.txt"));
    EXPECT_TRUE(ViewerFor("pic.bmp"));
}

// The separator is passed in with each case, so drive paths are checked on a system that uses
// slashes too.
struct ArgumentCase {
    const char* label;
    const char* folder;
    const char* fileName;
    char separator;
    const char* argument;
};

class FileArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(FileArgumentTest, FolderSeparatorOnceThenTheName)
{
    const ArgumentCase& c = GetParam();
    EXPECT_EQ(FileArgument(c.folder, c.fileName, c.separator), c.argument);
}

// "/" and "c:\" already end in the separator and must not get a second one. The last case expects
// quotes, blanks and shell characters back unchanged, with nothing escaped or wrapped.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileArgumentTest,
    ::testing::Values(ArgumentCase{"folder", "/home/ann/notes", "a.txt", '/', "/home/ann/notes/a.txt"},
                      ArgumentCase{"root_folder", "/", "a.txt", '/', "/a.txt"},
                      ArgumentCase{"folder_ending_in_separator", "/home/ann/", "a.txt", '/', "/home/ann/a.txt"},
                      ArgumentCase{"drive_folder", "c:\\notes", "a.txt", '\\', "c:\\notes\\a.txt"},
                      ArgumentCase{"drive_root", "c:\\", "a.txt", '\\', "c:\\a.txt"},
                      ArgumentCase{"blanks", "/home/ann/my notes", "to do.txt", '/', "/home/ann/my notes/to do.txt"},
                      ArgumentCase{"quotes_and_shell_characters", "/tmp/a \"b\"", "x'; rm -rf ~ $(id) `y`.txt", '/',
                                   "/tmp/a \"b\"/x'; rm -rf ~ $(id) `y`.txt"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ViewerCommand, ProgramAndOneArgumentOrNothing)
{
    // The assertion after this call stops the test on an empty result, before the fields are read
    // through it.
    const auto note = ViewerCommandFor("/home/ann/my notes", "a \"b\".txt", '/');
    ASSERT_TRUE(note);
    EXPECT_EQ(note->program, "notepad");
    EXPECT_EQ(note->argument, "/home/ann/my notes/a \"b\".txt");

    const auto picture = ViewerCommandFor("/", "bear.pcx", '/');
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->program, "pbrush");
    EXPECT_EQ(picture->argument, "/bear.pcx");

    // Without a viewer there is no command at all, not one with an empty program.
    EXPECT_FALSE(ViewerCommandFor("/home/ann", "NOTE.TXT", '/'));
}

}  // namespace
}  // namespace klunk
