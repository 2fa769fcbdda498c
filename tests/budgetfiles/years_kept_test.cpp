// Years kept: what a save does with a month file of an earlier year, keeping it in its year's folder, and which
// files make up a year for the year view and the year CSV.

#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_names.h"
#include "budgetfiles/budget_saver.h"
#include "budgetfiles/years_kept.h"
#include "ledger/editing_rules.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace klunk {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteBytes;

// A month file as a save on `date` writes it.
std::string MonthFile(std::string_view monthName, std::string_view date, std::string_view item = "Rent")
{
    // StampHeaders fills rows 0 and 1 with title and date. Row 2 holds one expense, and the 'f'
    // row after it ends the ledger.
    Ledger ledger;
    StampHeaders(ledger, monthName, date);
    SetItemRow(ledger.Items[2], 'e', item, "500");
    SetVoidRow(ledger.Items[3], 'f');
    return WriteBudget(ledger);
}

// Lists everything below the folder, subfolders included, as relative paths. Comparing the full
// list also catches stray files left by a failed step. Sorting is needed because directory
// iteration has no fixed order.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The two years are filled in for cases that keep a file and are 0 elsewhere, where they are not
// compared.
struct PlanCase {
    const char* name;
    const char* file;      // the month file saved to
    const char* existing;  // what is there: a stamp, "" for nothing, "?" for a file without a date, "copy" for a
                           // copy of the default budget never saved as that month
    CalendarDate today;
    YearSave::Kind kind;
    int fileYear;
    int saveYear;
};

class YearSavePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(YearSavePlan, KeepsOnlyAnEarlierYear)
{
    const PlanCase& c = GetParam();
    TempFolder home;
    // The two special words are tested before the general case, which would otherwise stamp them
    // as dates. An empty string writes no file. For a real stamp the title follows the extension:
    // "spnd.dec" gives "dec" and so "December", so that file name and title agree.
    if (std::string_view(c.existing) == "?")
        WriteBytes(home.file(c.file), "h\r\nBudget for January\r\n0\r\nh\r\nlast spring\r\n0\r\n");
    else if (std::string_view(c.existing) == "copy")
        WriteBytes(home.file(c.file), MonthFile("Default", "12-13-2024"));
    else if (*c.existing)
        WriteBytes(home.file(c.file),
                   MonthFile(MonthNameOf(std::string_view(c.file).substr(std::string_view(c.file).rfind('.') + 1)),
                             c.existing));
    const YearSave plan = PlanYearSave(home.home(), c.file, c.today);
    EXPECT_EQ(plan.kind, c.kind);
    // A question is present exactly when the plan is not a plain replacement, so a file without a
    // date must carry one too.
    EXPECT_EQ(plan.kind == YearSave::Kind::Replace, plan.question.empty());
    if (c.kind == YearSave::Kind::KeepEarlierYear) {
        EXPECT_EQ(plan.fileYear, c.fileYear);
        EXPECT_EQ(plan.saveYear, c.saveYear);
    }
}

// Both years follow the rule of the nearest such month. For "LastJanuaryInDecember" the file's
// stamp of January 31, 2026 gives 2026, while a January saved on December 20, 2026 lies closer to
// 2027, so the old file is kept. For "DecemberSheet" a stamp of January 3, 2026 points back to
// December 2025, and a save on December 1, 2026 belongs to 2026.
INSTANTIATE_TEST_SUITE_P(
    Years, YearSavePlan,
    ::testing::Values(
        PlanCase{"NoFileYet", "fenwix.jan", "", {2027, 1, 5}, YearSave::Kind::Replace, 0, 0},
        PlanCase{"SameYear", "fenwix.jan", "01-02-2027", {2027, 1, 5}, YearSave::Kind::Replace, 0, 0},
        // Made in late December for the coming January: the same year as a save in January.
        PlanCase{"PlannedInDecember", "fenwix.jan", "12-20-2026", {2027, 1, 5}, YearSave::Kind::Replace, 0, 0},
        PlanCase{"LastJanuary", "fenwix.jan", "01-10-2026", {2027, 1, 5}, YearSave::Kind::KeepEarlierYear, 2026, 2027},
        PlanCase{"LastJanuaryInDecember",
                 "spnd.jan",
                 "01-31-2026",
                 {2026, 12, 20},
                 YearSave::Kind::KeepEarlierYear,
                 2026,
                 2027},
        // A December sheet finished in early January belongs to the December before.
        PlanCase{"DecemberSheet", "spnd.dec", "01-03-2026", {2026, 12, 1}, YearSave::Kind::KeepEarlierYear, 2025, 2026},
        PlanCase{
            "LaterYearIsReplacedAsBefore", "fenwix.jan", "01-10-2028", {2027, 1, 5}, YearSave::Kind::Replace, 0, 0},
        PlanCase{"NoDate", "fenwix.jan", "?", {2027, 1, 5}, YearSave::Kind::NoDate, 0, 0},
        // Made from the default budget at start and never saved as January: no year of its own, nothing to keep.
        PlanCase{"CopyOfTheDefaultBudget", "fenwix.jan", "copy", {2027, 1, 5}, YearSave::Kind::Replace, 0, 0},
        PlanCase{"DefaultBudgetHasNoYear", "fenwix.dat", "01-10-2020", {2027, 1, 5}, YearSave::Kind::Replace, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YearSaveQuestion, SaysPlainlyWhatHappens)
{
    TempFolder home;
    WriteBytes(home.file("fenwix.jan"), MonthFile("January", "01-10-2026"));
    WriteBytes(home.file("spnd.jan"), MonthFile("January", "01-31-2026"));
    const CalendarDate today{2027, 1, 5};
    // The file name's prefix changes the wording in two places: "budget" and "this budget" here,
    // "spend-down sheet" and "this sheet" below.
    EXPECT_EQ(PlanYearSave(home.home(), "fenwix.jan", today).question,
              "fenwix.jan holds the budget for January 2026. It will be kept in the folder 2026, and this budget "
              "saved as January 2027.");
    EXPECT_EQ(PlanYearSave(home.home(), "spnd.jan", today).question,
              "spnd.jan holds the spend-down sheet for January 2026. It will be kept in the folder 2026, and this "
              "sheet saved as January 2027.");
}

// January of the next year saved over January: the old file whole in the year folder, the new one in its place.
class KeepLastYear : public ::testing::TestWithParam<const char*> {};

TEST_P(KeepLastYear, OldFileByteForByteInTheYearFolderAndTheNewOneInItsPlace)
{
    const std::string name = GetParam();
    TempFolder home;
    // The item text differs from the new budget's content, so the two files cannot be mistaken for
    // each other in the checks.
    const std::string old = MonthFile("January", "01-10-2026", "Last year's rent");
    WriteBytes(home.file(name), old);
    const YearSave plan = PlanYearSave(home.home(), name, {2027, 1, 5});
    ASSERT_EQ(plan.kind, YearSave::Kind::KeepEarlierYear);
    // An empty string means success; anything else is the message for the person. Keeping has to
    // come before the save, which puts new content at the same path.
    ASSERT_EQ(KeepInYearFolder(home.home(), name, plan.fileYear), "");

    Ledger fresh;
    StampHeaders(fresh, "January", "01-05-2027");
    SetVoidRow(fresh.Items[2], 'f');
    ASSERT_EQ(SaveBudgetFile(home.file(name), fresh), "");
    EXPECT_EQ(ReadAll(home.file("2026/" + name)), old);
    EXPECT_EQ(ReadAll(home.file(name)), WriteBudget(fresh));
    // The .bak is the previous version left by the save itself. It appears beside the kept copy,
    // so last year's file is then in two places.
    EXPECT_EQ(Names(home.home()), (std::vector<std::string>{"2026", "2026/" + name, name, name + ".bak"}));
}

INSTANTIATE_TEST_SUITE_P(BudgetAndSheet, KeepLastYear, ::testing::Values("fenwix.jan", "spnd.jan"));

TEST(KeepInYearFolder, ATakenNameIsNeverOverwrittenAndNothingChanges)
{
    TempFolder home;
    WriteBytes(home.file("fenwix.jan"), MonthFile("January", "01-10-2026"));
    std::filesystem::create_directory(home.file("2026"));
    WriteBytes(home.file("2026/fenwix.jan"), "a person's own copy");
    const std::string message = KeepInYearFolder(home.home(), "fenwix.jan", 2026);
    // Searched for in parts, so the rest of the message may change as long as it names the file
    // and says that nothing was saved.
    EXPECT_NE(message.find("already holds a file named fenwix.jan"), std::string::npos) << message;
    EXPECT_NE(message.find("Nothing was saved"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(home.file("2026/fenwix.jan")), "a person's own copy");
    EXPECT_EQ(ReadAll(home.file("fenwix.jan")), MonthFile("January", "01-10-2026"));
    // The full listing shows that the refused attempt left no temporary file behind.
    EXPECT_EQ(Names(home.home()), (std::vector<std::string>{"2026", "2026/fenwix.jan", "fenwix.jan"}));

    // The same file there already (a save cut short after keeping it) is kept, and the save goes on.
    WriteBytes(home.file("2026/fenwix.jan"), MonthFile("January", "01-10-2026"));
    // Now the content is identical, so the call reports success instead of a taken name. Without
    // this, a save interrupted between the two steps could not be repeated.
    EXPECT_EQ(KeepInYearFolder(home.home(), "fenwix.jan", 2026), "");
}

TEST(KeepInYearFolder, AFileAtTheFoldersNameStopsTheSave)
{
    TempFolder home;
    WriteBytes(home.file("fenwix.jan"), "old");
    // Creating a folder fails where a plain file has the name. The message must give the folder,
    // the failure and this reason.
    WriteBytes(home.file("2026"), "not a folder");
    const std::string message = KeepInYearFolder(home.home(), "fenwix.jan", 2026);
    EXPECT_NE(message.find("The folder 2026"), std::string::npos) << message;
    EXPECT_NE(message.find("could not be made"), std::string::npos) << message;
    EXPECT_NE(message.find("a file has that name"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(home.file("2026")), "not a folder");
    EXPECT_EQ(Names(home.home()), (std::vector<std::string>{"2026", "fenwix.jan"}));
}

// Permissions do not bind root: this runs again as an unprivileged user (as_nobody.sh).
TEST(KeepInYearFolder, ReadOnlyHomeStopsTheSave)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    TempFolder home;
    WriteBytes(home.file("fenwix.jan"), "old");
    // Mode 0555 allows listing and entering but not writing, so the year folder cannot be created.
    // Write permission returns right after the call, before any check can end the test.
    ASSERT_EQ(::chmod(home.home().c_str(), 0555), 0);
    const std::string message = KeepInYearFolder(home.home(), "fenwix.jan", 2026);
    ::chmod(home.home().c_str(), 0755);
    EXPECT_NE(message.find("could not be made"), std::string::npos) << message;
    EXPECT_EQ(Names(home.home()), (std::vector<std::string>{"fenwix.jan"}));
}

// A budget kept elsewhere behind a link (a synchronised folder): the file itself is kept, not the link, so the save
// through the link leaves last year's content in the year folder.
TEST(KeepInYearFolder, AFileReachedThroughALinkIsKeptItself)
{
    TempFolder home;
    TempFolder elsewhere;
    const std::string old = MonthFile("January", "01-10-2026");
    WriteBytes(elsewhere.file("january"), old);
    // The home folder holds just a link; the content lies in the second temporary folder.
    std::filesystem::create_symlink(elsewhere.file("january"), home.file("fenwix.jan"));
    ASSERT_EQ(KeepInYearFolder(home.home(), "fenwix.jan", 2026), "");
    // A copied link would still point at the outside file. The save below overwrites that file,
    // and last year's budget would then be gone from the year folder too.
    EXPECT_FALSE(std::filesystem::is_symlink(home.file("2026/fenwix.jan")));
    Ledger fresh;
    StampHeaders(fresh, "January", "01-05-2027");
    SetVoidRow(fresh.Items[2], 'f');
    ASSERT_EQ(SaveBudgetFile(home.file("fenwix.jan"), fresh), "");
    EXPECT_EQ(ReadAll(home.file("2026/fenwix.jan")), old);
    // The save writes through the link: the outside file gets the new budget and the link itself
    // stays, so the synchronised copy remains connected.
    EXPECT_EQ(ReadAll(elsewhere.file("january")), WriteBudget(fresh));
    EXPECT_TRUE(std::filesystem::is_symlink(home.file("fenwix.jan")));
}

// An empty expected text means the loaded file is not reported as belonging to an earlier year.
struct LoadedCase {
    const char* file;
    const char* stamp;
    CalendarDate today;
    const char* shown;
};

class LoadedYear : public ::testing::TestWithParam<LoadedCase> {};

TEST_P(LoadedYear, NamedOnlyForAnEarlierYear)
{
    const LoadedCase& c = GetParam();
    Ledger ledger;
    // The title is January in every case, so fenwix.feb is a file whose title and name disagree.
    StampHeaders(ledger, "January", c.stamp);
    EXPECT_EQ(EarlierYearOfLoaded(c.file, ledger, c.today), c.shown);
}

// The stamp of December 20, 2026 makes January a 2027 month, the same as on January 5, 2027, so
// nothing is shown. On June 1, 2026 the nearest January is that of 2026, again the file's own
// year. An unreadable stamp, a title for another month and the default budget give no year to
// name.
INSTANTIATE_TEST_SUITE_P(Years, LoadedYear,
                         ::testing::Values(LoadedCase{"fenwix.jan", "01-10-2026", {2027, 1, 5}, "January 2026"},
                                           LoadedCase{"spnd.jan", "01-10-2026", {2027, 1, 5}, "January 2026"},
                                           LoadedCase{"fenwix.jan", "12-20-2026", {2027, 1, 5}, ""},
                                           LoadedCase{"fenwix.jan", "01-10-2026", {2026, 6, 1}, ""},
                                           LoadedCase{"fenwix.jan", "sometime", {2027, 1, 5}, ""},
                                           LoadedCase{"fenwix.feb", "01-10-2026", {2027, 1, 5}, ""},
                                           LoadedCase{"fenwix.dat", "01-10-2020", {2027, 1, 5}, ""}));

TEST(YearFiles, AYearIsItsFolderAndTheHomeFilesOfThatYear)
{
    TempFolder home;
    WriteBytes(home.file("fenwix.jan"), MonthFile("January", "01-05-2027"));
    // February 2026 exists here and in the year folder, which lets the test see which one is
    // chosen.
    WriteBytes(home.file("fenwix.feb"), MonthFile("February", "02-01-2026"));
    WriteBytes(home.file("spnd.mar"), "damaged: no date");
    WriteBytes(home.file("fenwix.apr"), MonthFile("Default", "12-13-2020"));  // a copy of the default budget
    std::filesystem::create_directory(home.file("2026"));
    WriteBytes(home.file("2026/fenwix.jan"), MonthFile("January", "01-10-2026"));
    WriteBytes(home.file("2026/fenwix.feb"), MonthFile("February", "02-01-2026", "Copied by hand"));
    std::filesystem::create_directory(home.file("2024"));
    WriteBytes(home.file("2024/spnd.dec"), MonthFile("December", "12-30-2024"));
    std::filesystem::create_directory(home.file("2020"));  // empty: no year
    WriteBytes(home.file("2021"), "a file, no folder");
    std::filesystem::create_directory(home.file("notes"));

    // 2020 is missing although it has a folder and is the stamp of the April file: the folder is
    // empty, and a copy of the default budget has no year of its own. The plain file 2021 and the
    // folder "notes" do not count either.
    EXPECT_EQ(YearsWithMonths(home.home(), 2027), (std::vector<int>{2024, 2026, 2027}));
    // Here 2025 appears because of the undated March sheet and the April copy, which count for
    // whatever year is passed as the current one. January keeps 2027 in the list through its own
    // stamp.
    EXPECT_EQ(YearsWithMonths(home.home(), 2025), (std::vector<int>{2024, 2025, 2026, 2027}))
        << "a home file of no known year counts for this year";

    // The first number is the year wanted, the second the current year. Entries run from January
    // at 0 to December at 11, each with a budget path and a sheet path, empty where there is no
    // file.
    const YearPaths y2026 = YearFilePaths(home.home(), 2026, 2027);
    EXPECT_EQ(y2026[0].budget, home.file("2026/fenwix.jan"));
    EXPECT_EQ(y2026[1].budget, home.file("fenwix.feb")) << "the home folder's own file comes first";
    // The undated March sheet goes to 2027, the current year, and must not turn up in 2026 as
    // well.
    EXPECT_EQ(y2026[2].sheet, "");
    const YearPaths y2027 = YearFilePaths(home.home(), 2027, 2027);
    EXPECT_EQ(y2027[0].budget, home.file("fenwix.jan"));
    // The home folder has a February budget, but its stamp puts it in 2026.
    EXPECT_EQ(y2027[1].budget, "");
    EXPECT_EQ(y2027[2].sheet, home.file("spnd.mar"));
    EXPECT_EQ(y2027[3].budget, home.file("fenwix.apr"));
    EXPECT_EQ(YearFilePaths(home.home(), 2024, 2027)[11].sheet, home.file("2024/spnd.dec"));
}

}  // namespace
}  // namespace klunk
