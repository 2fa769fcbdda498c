/*
 * Runs the budget loader on real files in a temporary folder and checks the outcome, the message,
 * the ledger rows and what is left on disk. An existing file is loaded as it is, a missing month
 * is copied from fenwix.dat, and a missing spend-down sheet is copied from the budget of its
 * month. SetUp only reads the fixture budget and parses it into the expected rows; a test that
 * needs the default budget in the folder calls PutDefault before it loads. Two parameterized
 * fixtures put pipes, devices, folders and dead links where a file belongs.
 */
#include "budgetfiles/budget_loader.h"
#include "tests/budgetfiles/temp_folder.h"
#include "tests/ledger/ledger_printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace klunk {
namespace {

// GoogleTest builds a new fixture object for each test, so no ledger rows carry over between
// tests. Within one test, successive loads share m_ledger.
class BudgetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_default = test::Fixture("saved_may.dat");
        // A fatal failure in SetUp keeps the test body from running, so an unread fixture stops
        // here instead of making every comparison with the default budget meaningless.
        ASSERT_FALSE(m_default.empty());
        FillLedger(m_default, m_defaultLedger);
    }

    // Kept out of SetUp because some tests need fenwix.dat to be absent, or to be a pipe, a folder
    // or a link instead.
    void PutDefault() { test::WriteBytes(m_home.file("fenwix.dat"), m_default); }

    test::TempFolder m_home;
    std::string m_default;
    // The rows expected from any load that ends up with the default budget's contents.
    Ledger m_defaultLedger;
    Ledger m_ledger;
};

TEST_F(BudgetLoaderTest, LoadsAnExistingFileWithoutRewritingIt)
{
    PutDefault();
    // Two headers and one expense fill rows 0 to 2, so the end marker "f" is expected at row 3.
    // The spaces around the name show the difference between memory and disk: the ledger holds
    // "Budget for July" trimmed and then padded to 25 characters, while the file must keep its own
    // spacing.
    const std::string padded = "h\r\n  Budget for July   \r\n0\r\nh\r\n07-01-1996\r\n0\r\ne\r\nRent\r\n5\r\n";
    test::WriteBytes(m_home.file("fenwix.jul"), padded);
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.jul", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_FALSE(result.created);
    EXPECT_FALSE(result.spendDown);
    EXPECT_TRUE(result.message.empty()) << result.message;
    EXPECT_EQ(m_ledger.Items[0].ItemName, "Budget for July          ");
    EXPECT_EQ(FindKind(m_ledger, "f"), 3);
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.jul")), padded);
}

TEST_F(BudgetLoaderTest, MissingMonthIsMadeFromTheDefaultBudget)
{
    PutDefault();
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.mar", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(result.created);
    EXPECT_EQ(m_ledger.Items, m_defaultLedger.Items);
    // The new month is the default budget without its padding, not a byte copy of it. The default
    // itself must come through unchanged, padding included.
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.mar")), CopyUnpadded(m_default));
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.dat")), m_default);
}

TEST_F(BudgetLoaderTest, MissingSpendDownSheetIsMadeFromTheMonthsBudget)
{
    PutDefault();
    // Differs from the default budget, so the contents show which file the sheet was made from.
    // Its fields carry no padding, which lets the copy be compared with it byte for byte.
    const std::string march = "h\r\nBudget for March\r\n0\r\nh\r\n03-01-1996\r\n0\r\ni\r\nPay\r\n10\r\n";
    test::WriteBytes(m_home.file("fenwix.mar"), march);
    const LoadResult result = LoadBudgetFiles(m_home.home(), "spnd.mar", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(result.spendDown);
    EXPECT_TRUE(result.created);
    EXPECT_EQ(test::ReadAll(m_home.file("spnd.mar")), march);
    EXPECT_EQ(m_ledger.Items[2].ItemName.substr(0, 3), "Pay");
}

TEST_F(BudgetLoaderTest, SpendDownSheetOfAMonthWithoutBudget)
{
    PutDefault();
    const LoadResult result = LoadBudgetFiles(m_home.home(), "spnd.apr", m_ledger);
    // The default budget is present, yet it does not stand in for the missing month: a sheet for
    // April needs fenwix.apr first, and the refusal leaves no spnd.apr behind.
    EXPECT_EQ(result.outcome, LoadOutcome::MonthBudgetMissing);
    EXPECT_TRUE(result.spendDown);
    EXPECT_EQ(result.message, "Budget for that month does not exist.\rFirst create a budget, then a spendown file!");
    EXPECT_FALSE(std::filesystem::exists(m_home.file("spnd.apr")));
}

TEST_F(BudgetLoaderTest, ExactNameComparisonKeepsOtherCaseApart)
{
    PutDefault();
    // "FENWIX.MAR" is listed for "*.mar" but is not "fenwix.mar": the month is made afresh beside it.
    test::WriteBytes(m_home.file("FENWIX.MAR"), "h\r\nupper\r\n0\r\n");
    // The spend-down load has to come first. The month load below creates fenwix.mar, after which
    // the sheet would have a budget to be made from.
    const LoadResult spend = LoadBudgetFiles(m_home.home(), "spnd.mar", m_ledger);
    EXPECT_EQ(spend.outcome, LoadOutcome::MonthBudgetMissing);
    const LoadResult month = LoadBudgetFiles(m_home.home(), "fenwix.mar", m_ledger);
    EXPECT_EQ(month.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(m_ledger.Items, m_defaultLedger.Items);
    EXPECT_EQ(test::ReadAll(m_home.file("FENWIX.MAR")), "h\r\nupper\r\n0\r\n");
}

TEST_F(BudgetLoaderTest, MissingDefaultBudgetNamesFileAndFolder)
{
    // The default budget is needed in two ways: as the source for a missing month, and as the file
    // asked for. Both give the same outcome, and neither creates the requested file.
    for (const char* file : {"fenwix.may", "fenwix.dat"}) {
        const LoadResult result = LoadBudgetFiles(m_home.home(), file, m_ledger);
        EXPECT_EQ(result.outcome, LoadOutcome::DefaultMissing);
        EXPECT_NE(result.message.find("\"fenwix.dat\""), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(m_home.home()), std::string::npos) << result.message;
        EXPECT_FALSE(std::filesystem::exists(m_home.file(file)));
    }
}

TEST_F(BudgetLoaderTest, DefaultSpendDownSheetComesFromTheDefaultBudget)
{
    PutDefault();
    // The code "dat" pairs the sheet with fenwix.dat, just as "mar" pairs spnd.mar with
    // fenwix.mar.
    const LoadResult result = LoadBudgetFiles(m_home.home(), "spnd.dat", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(result.spendDown);
    EXPECT_EQ(m_ledger.Items, m_defaultLedger.Items);
}

TEST_F(BudgetLoaderTest, DamagedFileLoadsWithAReport)
{
    // The only row stops after its kind and name, with no amount line. No default budget is put in
    // the folder, since a file that exists is loaded without one.
    test::WriteBytes(m_home.file("fenwix.oct"), "h\r\nBudget for October\r\n");
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.oct", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_NE(result.message.find("fenwix.oct"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("lacks lines"), std::string::npos) << result.message;
    // Both header rows are counted even though the file holds only part of one, so the end marker
    // stands at row 2.
    EXPECT_EQ(FindKind(m_ledger, "f"), 2);
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.oct")), "h\r\nBudget for October\r\n");
}

// Whole rows the format does not know load as they are, with one message naming the file and the row;
// the file is not rewritten for it.
TEST_F(BudgetLoaderTest, ForeignRowsLoadWithAMessageNamingFileAndLine)
{
    const std::string bytes = m_default + "x\r\nJunk\r\n5\r\ne\r\nRe\x01nt\r\n7\r\n";
    test::WriteBytes(m_home.file("fenwix.sep"), bytes);
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.sep", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the text.
    EXPECT_EQ(result.message.rfind("The budget file \"" + m_home.file("fenwix.sep") + "\" is damaged.\r", 0), 0u)
        << result.message;
    EXPECT_NE(result.message.find("line 28: its kind"), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find("line 31"), std::string::npos) << "only the first bad row";
    EXPECT_EQ(m_ledger.Items[9].Kind, "x");
    EXPECT_EQ(FindKind(m_ledger, "f"), 11);
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.sep")), bytes);
}

// Anything but a regular file (after following links) is refused with the damaged-file message before it
// is read: a named pipe with no writer would block the open, a link to /dev/zero would never end.
struct NonFileCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // The loader's words for the thing, article included, as they follow "It is " in the message.
    const char* says;
    void (*make)(const std::string& path);
};

// The base fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class NonFileTest : public BudgetLoaderTest, public ::testing::WithParamInterface<NonFileCase> {};

TEST_P(NonFileTest, MonthFileIsRefusedWithoutReadingIt)
{
    PutDefault();
    const std::string path = m_home.file("fenwix.jun");
    GetParam().make(path);
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.jun", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_EQ(result.message, "The budget file \"" + path + "\" is damaged.\rIt is " + GetParam().says +
                                  ", not a file, so nothing was read from it.");
    // Neither a budget row nor the end marker is found, so the refused load put nothing in the
    // ledger.
    EXPECT_EQ(FindKind(m_ledger, "ief"), -1);
}

TEST_P(NonFileTest, DefaultBudgetIsRefusedAsLoadedAndAsCopied)
{
    GetParam().make(m_home.file("fenwix.dat"));
    // First the default budget is the file asked for, then it is the source for a missing month.
    // The second message must also say that the month was not made, and no fenwix.jun may appear.
    LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.dat", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_NE(result.message.find("fenwix.dat\" is damaged."), std::string::npos) << result.message;

    result = LoadBudgetFiles(m_home.home(), "fenwix.jun", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_NE(result.message.find("fenwix.dat\" is damaged."), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("\"fenwix.jun\" was not made from it"), std::string::npos) << result.message;
    EXPECT_FALSE(std::filesystem::exists(m_home.file("fenwix.jun")));
}

// Each case runs with both tests above, under names such as
// MonthFileIsRefusedWithoutReadingIt/named_pipe. The link to /dev/zero is expected to be called a
// device because the loader judges what the link leads to.
INSTANTIATE_TEST_SUITE_P(
    BudgetLoader, NonFileTest,
    ::testing::Values(
        NonFileCase{"named_pipe", "a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        NonFileCase{"link_to_dev_zero", "a device",
                    [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        NonFileCase{"folder", "a folder", [](const std::string& p) { std::filesystem::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A link that leads nowhere is named as what it is, a link to a file that is gone or one that leads round in a
// loop, wherever it stands: at the month's name, at the default budget's name, or loaded as it is. It is never
// written through, and a default budget link is no missing default budget (which ends the program).
struct NowhereLinkCase {
    const char* name;
    std::string (*target)(const std::string& link);  // what the link holds
    std::string (*says)(const std::string& link);    // how the messages name it
};

class NowhereLinkTest : public BudgetLoaderTest, public ::testing::WithParamInterface<NowhereLinkCase> {};

TEST_P(NowhereLinkTest, MonthLinkIsNamedAndNotWrittenThrough)
{
    PutDefault();
    const std::string path = m_home.file("fenwix.jun");
    // A symbolic link can be created whether or not its target exists, which is what makes both
    // dead ends possible.
    std::filesystem::create_symlink(GetParam().target(path), path);
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.jun", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_EQ(result.message, "The budget file \"" + path + "\" could not be made from \"fenwix.dat\": the name is " +
                                  GetParam().says(path) + ".");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    // The folder in the link's target must not be created to make the link work.
    EXPECT_FALSE(std::filesystem::exists(m_home.file("gone")));
}

TEST_P(NowhereLinkTest, DefaultBudgetLinkIsNamedNotMissing)
{
    const std::string path = m_home.file("fenwix.dat");
    std::filesystem::create_symlink(GetParam().target(path), path);
    // Through the month and by its own name, the dead link has to give Unreadable and not
    // DefaultMissing.
    for (const char* file : {"fenwix.jun", "fenwix.dat"}) {
        const LoadResult result = LoadBudgetFiles(m_home.home(), file, m_ledger);
        EXPECT_EQ(result.outcome, LoadOutcome::Unreadable) << file;
        EXPECT_NE(result.message.find("\"" + path + "\" is "), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(GetParam().says(path)), std::string::npos) << result.message;
        EXPECT_EQ(result.message.find("not found"), std::string::npos) << result.message;
    }
    // LoadBudgetFile takes a full path, so this checks the plain load without the step that
    // chooses or makes a file.
    const LoadResult loaded = LoadBudgetFile(path, m_ledger);
    EXPECT_EQ(loaded.outcome, LoadOutcome::Unreadable);
    EXPECT_NE(loaded.message.find(GetParam().says(path) + ", "), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find("so nothing was read from it."), std::string::npos) << loaded.message;
}

INSTANTIATE_TEST_SUITE_P(
    BudgetLoader, NowhereLinkTest,
    ::testing::Values(
        NowhereLinkCase{"to_a_file_that_is_gone",
                        [](const std::string& link) { return link.substr(0, link.rfind('/') + 1) + "gone/x"; },
                        [](const std::string& link) {
                            return "a link to \"" + link.substr(0, link.rfind('/') + 1) +
                                   "gone/x\", which leads to no file";
                        }},
        // A link to its own name.
        NowhereLinkCase{"round_in_a_loop", [](const std::string& link) { return link.substr(link.rfind('/') + 1); },
                        [](const std::string&) { return std::string("a link that leads round in a loop"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file far larger than any budget is not read to its end: it loads its first 100 rows with the
// too-many-rows message, like any file with too many rows.
TEST_F(BudgetLoaderTest, HugeFileLoadsItsFirstRowsWithoutReadingItAll)
{
    std::string bytes = m_default;
    // An added row is 16 bytes, so 200 KB comes to nearly 12,800 rows, far beyond the 100 that are
    // kept.
    while (bytes.size() < 200 * 1024)
        bytes += "e\r\nPhone\r\n12.5\r\n";
    test::WriteBytes(m_home.file("fenwix.jan"), bytes);
    const std::string sparse = m_home.file("fenwix.feb");
    test::WriteBytes(sparse, m_default);
    // The cast widens the number before the shift, as 64 << 30 does not fit in a 32-bit int. The
    // holes read as zero bytes after the default budget's rows.
    std::filesystem::resize_file(sparse, std::uintmax_t(64) << 30);  // 64 GB of holes: reading it all would fail

    for (const char* name : {"fenwix.jan", "fenwix.feb"}) {
        const LoadResult result = LoadBudgetFiles(m_home.home(), name, m_ledger);
        EXPECT_EQ(result.outcome, LoadOutcome::Loaded) << name;
        EXPECT_NE(result.message.find(name), std::string::npos) << result.message;
    }
    LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.jan", m_ledger);
    EXPECT_NE(result.message.find("after the 100th were left out"), std::string::npos) << result.message;
    // Rows 0 to 99 are filled and the end marker takes index 100, so the ledger needs room for one
    // row beyond the limit.
    EXPECT_EQ(FindKind(m_ledger, "f"), 100);

    result = LoadBudgetFiles(m_home.home(), "fenwix.feb", m_ledger);
    EXPECT_NE(result.message.find("larger than any budget"), std::string::npos) << result.message;
    EXPECT_EQ(m_ledger.Items[2].ItemName, m_defaultLedger.Items[2].ItemName);
}

TEST_F(BudgetLoaderTest, FolderInPlaceOfTheFileIsUnreadable)
{
    PutDefault();
    std::filesystem::create_directory(m_home.file("fenwix.nov"));
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.nov", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_NE(result.message.find("fenwix.nov"), std::string::npos) << result.message;
    EXPECT_TRUE(std::filesystem::is_directory(m_home.file("fenwix.nov")));
}

TEST_F(BudgetLoaderTest, CopyThatCannotBeWrittenIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    PutDefault();
    // Without write permission the default budget can still be found and read, but no file can be
    // created beside it, so the failure comes from writing the copy.
    std::filesystem::permissions(m_home.home(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.feb", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Unreadable);
    EXPECT_NE(result.message.find("could not be made"), std::string::npos) << result.message;
}

TEST_F(BudgetLoaderTest, EmptyHomePathMeansTheCurrentFolder)
{
    PutDefault();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_home.home());
    const LoadResult result = LoadBudgetFiles("", "fenwix.aug", m_ledger);
    // The current folder belongs to the whole process, so it is put back straight after the load,
    // before the checks and any later test.
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(std::filesystem::exists(m_home.file("fenwix.aug")));
}

}  // namespace
}  // namespace klunk
