/*
 * Runs the wildcard matcher over a table of names and patterns, then lists real files in a
 * temporary folder. The pattern cases need no disk, so a failure there points at matching alone.
 * The listing tests build on the same patterns and add what the folder brings: file type, order, a
 * missing folder and an empty folder name.
 */
#include "files/file_list.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace klunk {
namespace {

struct PatternCase {
    const char* name;
    const char* file;
    const char* patterns;
    bool matches;
};

class MatchesPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(MatchesPatternTest, Matches)
{
    EXPECT_EQ(MatchesPattern(GetParam().file, GetParam().patterns), GetParam().matches);
}

// In "star_backtracks" the star has to take "a.dat": stopping at the first ".dat" would leave the
// second one unmatched. "fenwix.ja" fails because three question marks face two characters.
INSTANTIATE_TEST_SUITE_P(
    FileList, MatchesPatternTest,
    ::testing::Values(PatternCase{"extension", "bear.bmp", "*.bmp", true},
                      PatternCase{"extension_other_case", "NOTE.TXT", "*.bmp;*.txt", true},
                      PatternCase{"second_pattern", "note.txt", "*.bmp;*.txt", true},
                      PatternCase{"blanks_around_patterns", "note.txt", "*.bmp ; *.txt ", true},
                      PatternCase{"no_pattern_matches", "note.doc", "*.bmp;*.txt", false},
                      PatternCase{"extension_must_end_the_name", "note.txt.bak", "*.txt", false},
                      PatternCase{"question_mark_is_one_character", "fenwix.jan", "fenwix.???", true},
                      PatternCase{"question_mark_needs_a_character", "fenwix.ja", "fenwix.???", false},
                      PatternCase{"star_matches_nothing", ".dat", "*.dat", true},
                      PatternCase{"star_backtracks", "a.dat.dat", "*.dat", true},
                      PatternCase{"literal_star_in_name", "a*b.dat", "a*b.dat", true},
                      PatternCase{"empty_pattern_list", "a.dat", "", false},
                      PatternCase{"stray_semicolons", "a.dat", ";;*.dat;", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListFiles, RegularFilesMatchingAnyPatternSortedWithoutCase)
{
    test::TempFolder folder;
    for (const char* name : {"b.txt", "a.BMP", "C.bmp", "d.doc", "NOTE.TXT"})
        test::WriteBytes(folder.file(name), "x");
    // The folder's name fits "*.bmp", so its type alone keeps it out of the result.
    std::filesystem::create_directory(folder.file("e.bmp"));
    // Byte order would put "C.bmp" and "NOTE.TXT" before "a.BMP".
    const std::vector<std::string> expected{"a.BMP", "b.txt", "C.bmp", "NOTE.TXT"};
    EXPECT_EQ(ListFiles(folder.home(), "*.bmp;*.txt"), expected);
}

TEST(ListFiles, MissingFolderGivesEmptyList)
{
    test::TempFolder folder;
    EXPECT_TRUE(ListFiles(folder.file("absent"), "*.*").empty());
}

TEST(ListFiles, EmptyFolderNameMeansTheCurrentFolder)
{
    test::TempFolder folder;
    test::WriteBytes(folder.file("fenwix.dat"), "x");
    // The working directory belongs to the whole process, so it is put back before the check and
    // before the temporary folder is removed.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.home());
    const std::vector<std::string> names = ListFiles("", "*.dat");
    std::filesystem::current_path(previous);
    EXPECT_EQ(names, std::vector<std::string>{"fenwix.dat"});
}

}  // namespace
}  // namespace klunk
