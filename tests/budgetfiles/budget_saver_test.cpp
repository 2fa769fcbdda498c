#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_saver.h"
#include "ledger/editing_rules.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace klunk {
namespace {

namespace fs = std::filesystem;

class BudgetSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartNewBudget(m_ledger, "March", "03-07-1996");
        SetItemRow(m_ledger.Items[2], 'i', "Pay", "900");
        SetVoidRow(m_ledger.Items[3], 'f');
    }

    // Nothing but the named files is left in the folder: no temporary file stays behind.
    void ExpectOnlyFiles(std::initializer_list<std::string> names)
    {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(m_home.home())) {
            ++count;
            EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()), names.end())
                << entry.path();
        }
        EXPECT_EQ(count, names.size());
    }

    test::TempFolder m_home;
    Ledger m_ledger;
    const std::string m_old = "h\r\nold\r\n0\r\nh\r\nold\r\n0\r\n";
};

TEST_F(BudgetSaverTest, WritesTheLedgerAndReplacesTheOldFile)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    EXPECT_EQ(SaveBudgetFile(path, m_ledger), "");
    EXPECT_EQ(test::ReadAll(path), WriteBudget(m_ledger));
    ExpectOnlyFiles({"fenwix.mar"});
}

TEST_F(BudgetSaverTest, ReadOnlyFileIsLeftAsItWas)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    const std::string message = SaveBudgetFile(path, m_ledger);
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_EQ(test::ReadAll(path), m_old);
    ExpectOnlyFiles({"fenwix.mar"});
}

TEST_F(BudgetSaverTest, FolderThatIsAFileFails)
{
    test::WriteBytes(m_home.file("notafolder"), "x");
    const std::string message = SaveBudgetFile(m_home.file("notafolder") + "/fenwix.mar", m_ledger);
    EXPECT_NE(message.find("could not be created"), std::string::npos) << message;
    ExpectOnlyFiles({"notafolder"});
}

TEST_F(BudgetSaverTest, FolderInPlaceOfTheFileIsLeftAlone)
{
    fs::create_directory(m_home.file("fenwix.mar"));
    EXPECT_NE(SaveBudgetFile(m_home.file("fenwix.mar"), m_ledger), "");
    EXPECT_TRUE(fs::is_directory(m_home.file("fenwix.mar")));
    ExpectOnlyFiles({"fenwix.mar"});
}

// A write that fails on the way (here the temporary file cannot be made) leaves the old budget whole,
// as a full disk would; this one binds root too.
TEST_F(BudgetSaverTest, FailedWriteLeavesTheOldFile)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    fs::create_directory(path + ".klunk-saving");
    EXPECT_NE(SaveBudgetFile(path, m_ledger), "");
    EXPECT_EQ(test::ReadAll(path), m_old);
}

TEST_F(BudgetSaverTest, ReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    fs::permissions(m_home.home(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(SaveBudgetFile(path, m_ledger), "");
    fs::permissions(m_home.home(), fs::perms::owner_all);
    EXPECT_EQ(test::ReadAll(path), m_old);
    ExpectOnlyFiles({"fenwix.mar"});
}

}  // namespace
}  // namespace klunk
