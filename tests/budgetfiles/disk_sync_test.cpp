// The order of the calls that make a save survive a power cut, and what a failing sync does. The test binary
// is linked with --wrap for fsync and rename, so the saver's own calls come through the recorders below.

#include "budgetfiles/budget_saver.h"
#include "ledger/editing_rules.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
std::vector<std::string> g_calls;
bool g_failFileSync = false;

std::string PathOf(int fd)
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}
}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd)
{
    const std::string path = PathOf(fd);
    const bool folder = std::filesystem::is_directory(path);
    g_calls.push_back((folder ? "sync folder " : "sync file ") + std::filesystem::path(path).filename().string());
    if (g_failFileSync && !folder) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    g_calls.push_back("rename " + std::filesystem::path(from).filename().string() + " -> " +
                      std::filesystem::path(to).filename().string());
    return __real_rename(from, to);
}
}

namespace klunk {
namespace {

class DiskSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_failFileSync = false;
        StartNewBudget(m_ledger, "March", "03-07-1996");
        SetItemRow(m_ledger.Items[2], 'i', "Pay", "900");
        SetVoidRow(m_ledger.Items[3], 'f');
    }
    // The call with its temporary file's random part masked.
    static std::string Masked(std::string call)
    {
        const std::size_t at = call.find(".klunk-saving-");
        if (at != std::string::npos)
            call.replace(at + 14, 8, "XXXXXXXX");
        return call;
    }
    std::vector<std::string> calls() const
    {
        std::vector<std::string> masked;
        for (const std::string& c : g_calls)
            masked.push_back(Masked(c));
        return masked;
    }

    test::TempFolder m_home;
    Ledger m_ledger;
};

TEST_F(DiskSyncTest, EachFileIsSyncedBeforeItsRenameAndTheFolderAfter)
{
    const std::string path = m_home.file("fenwix.mar");
    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
    const std::string folder = std::filesystem::path(m_home.file("x")).parent_path().filename().string();
    EXPECT_EQ(calls(), (std::vector<std::string>{"sync file fenwix.mar.klunk-saving-XXXXXXXX",
                                                 "rename fenwix.mar.klunk-saving-XXXXXXXX -> fenwix.mar",
                                                 "sync folder " + folder}));

    g_calls.clear();
    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
    // Both the new file and the previous version are on disk before either takes its name.
    EXPECT_EQ(calls(), (std::vector<std::string>{"sync file fenwix.mar.bak.klunk-saving-XXXXXXXX",
                                                 "sync file fenwix.mar.klunk-saving-XXXXXXXX",
                                                 "rename fenwix.mar.bak.klunk-saving-XXXXXXXX -> fenwix.mar.bak",
                                                 "rename fenwix.mar.klunk-saving-XXXXXXXX -> fenwix.mar",
                                                 "sync folder " + folder}));
}

// A disk that does not confirm the write fails the save before anything is renamed.
TEST_F(DiskSyncTest, FailedSyncChangesNothing)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, "old");
    test::WriteBytes(path + ".bak", "older");
    g_failFileSync = true;
    const std::string message = SaveBudgetFile(path, m_ledger);
    EXPECT_NE(message.find("did not confirm the write"), std::string::npos) << message;
    EXPECT_EQ(test::ReadAll(path), "old");
    EXPECT_EQ(test::ReadAll(path + ".bak"), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_home.home()), std::filesystem::directory_iterator()),
              2);
}

}  // namespace
}  // namespace klunk
