#include "budgetfiles/budget_loader.h"
#include "tests/budgetfiles/temp_folder.h"
#include "tests/ledger/ledger_printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace klunk {
namespace {

class BudgetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_default = test::Fixture("saved_may.dat");
        ASSERT_FALSE(m_default.empty());
        FillLedger(m_default, m_defaultLedger);
    }

    void PutDefault() { test::WriteBytes(m_home.file("fenwix.dat"), m_default); }

    test::TempFolder m_home;
    std::string m_default;
    Ledger m_defaultLedger;
    Ledger m_ledger;
};

TEST_F(BudgetLoaderTest, LoadsAnExistingFileWithoutRewritingIt)
{
    PutDefault();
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
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.mar")), CopyUnpadded(m_default));
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.dat")), m_default);
}

TEST_F(BudgetLoaderTest, MissingSpendDownSheetIsMadeFromTheMonthsBudget)
{
    PutDefault();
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
    const LoadResult spend = LoadBudgetFiles(m_home.home(), "spnd.mar", m_ledger);
    EXPECT_EQ(spend.outcome, LoadOutcome::MonthBudgetMissing);
    const LoadResult month = LoadBudgetFiles(m_home.home(), "fenwix.mar", m_ledger);
    EXPECT_EQ(month.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(m_ledger.Items, m_defaultLedger.Items);
    EXPECT_EQ(test::ReadAll(m_home.file("FENWIX.MAR")), "h\r\nupper\r\n0\r\n");
}

TEST_F(BudgetLoaderTest, MissingDefaultBudgetNamesFileAndFolder)
{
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
    const LoadResult result = LoadBudgetFiles(m_home.home(), "spnd.dat", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(result.spendDown);
    EXPECT_EQ(m_ledger.Items, m_defaultLedger.Items);
}

TEST_F(BudgetLoaderTest, DamagedFileLoadsWithAReport)
{
    test::WriteBytes(m_home.file("fenwix.oct"), "h\r\nBudget for October\r\n");
    const LoadResult result = LoadBudgetFiles(m_home.home(), "fenwix.oct", m_ledger);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_NE(result.message.find("fenwix.oct"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("lacks lines"), std::string::npos) << result.message;
    EXPECT_EQ(FindKind(m_ledger, "f"), 2);
    EXPECT_EQ(test::ReadAll(m_home.file("fenwix.oct")), "h\r\nBudget for October\r\n");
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
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(std::filesystem::exists(m_home.file("fenwix.aug")));
}

}  // namespace
}  // namespace klunk
