// The order of the calls that make a save survive a power cut, and what a failing sync, rename or link does.
// The test binary is linked with --wrap for fsync, rename and link, so the saver's own calls come through the
// recorders below.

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
std::string g_failRenameTo;  // a rename to this name fails
int g_linkError = 0;         // link fails with this error

std::string PathOf(int fd)
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}
}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);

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
    if (!g_failRenameTo.empty() && std::filesystem::path(to).filename() == g_failRenameTo) {
        errno = EIO;
        return -1;
    }
    return __real_rename(from, to);
}

int __wrap_link(const char* from, const char* to)
{
    g_calls.push_back("link " + std::filesystem::path(from).filename().string() + " -> " +
                      std::filesystem::path(to).filename().string());
    if (g_linkError != 0) {
        errno = g_linkError;
        return -1;
    }
    return __real_link(from, to);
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
        g_failRenameTo.clear();
        g_linkError = 0;
        StartNewBudget(m_ledger, "March", "03-07-1996");
        SetItemRow(m_ledger.Items[2], 'i', "Pay", "900");
        SetVoidRow(m_ledger.Items[3], 'f');
    }
    // The call with its temporary file's random part masked.
    static std::string Masked(std::string call)
    {
        for (std::size_t at = call.find(".klunk-saving-"); at != std::string::npos;
             at = call.find(".klunk-saving-", at + 1))
            call.replace(at + 14, 8, "XXXXXXXX");
        return call;
    }
    std::size_t filesInHome() const
    {
        return std::size_t(
            std::distance(std::filesystem::directory_iterator(m_home.home()), std::filesystem::directory_iterator()));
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
    // The new file is on disk before anything takes a name; the previous version is the old file under a
    // second name, made without reading it, and it takes its name first.
    EXPECT_EQ(calls(), (std::vector<std::string>{"sync file fenwix.mar.klunk-saving-XXXXXXXX",
                                                 "link fenwix.mar -> fenwix.mar.bak.klunk-saving-XXXXXXXX",
                                                 "rename fenwix.mar.bak.klunk-saving-XXXXXXXX -> fenwix.mar.bak",
                                                 "rename fenwix.mar.klunk-saving-XXXXXXXX -> fenwix.mar",
                                                 "sync folder " + folder}));
}

// The new file failing to take its name after the previous version took its own: the old file is still
// whole under its name (and as the .bak), and no temporary file is left.
TEST_F(DiskSyncTest, FailedRenameOfTheNewFileLeavesTheOldOne)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, "old");
    test::WriteBytes(path + ".bak", "older");
    g_failRenameTo = "fenwix.mar";
    const std::string message = SaveBudgetFile(path, m_ledger);
    EXPECT_NE(message.find("could not replace the old one"), std::string::npos) << message;
    EXPECT_NE(message.find("unchanged"), std::string::npos) << message;
    EXPECT_EQ(test::ReadAll(path), "old");
    EXPECT_EQ(test::ReadAll(path + ".bak"), "old");
    EXPECT_EQ(filesInHome(), 2u);
}

// A disk that cannot give a file a second name (another disk, or no links at all): the previous version is
// copied through a small buffer, and one too large to copy refuses the save with everything left as it was.
TEST_F(DiskSyncTest, WithoutLinksThePreviousVersionIsCopiedUpToALimit)
{
    const std::string path = m_home.file("fenwix.mar");
    for (const int error : {EXDEV, EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(error);
        test::WriteBytes(path, "old");
        g_linkError = error;
        g_calls.clear();
        ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
        EXPECT_EQ(test::ReadAll(path + ".bak"), "old");
        EXPECT_EQ(calls().at(2), "sync file fenwix.mar.bak.klunk-saving-XXXXXXXX");
        EXPECT_EQ(filesInHome(), 2u);
    }

    test::WriteBytes(path + ".bak", "older");
    test::WriteBytes(path, "old");
    std::filesystem::resize_file(path, klunk::kMaxPreviousCopy + 1);
    g_linkError = EXDEV;
    const std::string message = SaveBudgetFile(path, m_ledger);
    EXPECT_NE(message.find("previous version could not be kept"), std::string::npos) << message;
    EXPECT_NE(message.find("too large to copy"), std::string::npos) << message;
    EXPECT_EQ(std::filesystem::file_size(path), klunk::kMaxPreviousCopy + 1);
    EXPECT_EQ(test::ReadAll(path + ".bak"), "older");
    EXPECT_EQ(filesInHome(), 2u);

    // Any other failure to link is no reason to copy: the save is refused.
    g_linkError = ENOSPC;
    EXPECT_NE(SaveBudgetFile(path, m_ledger), "");
    EXPECT_EQ(test::ReadAll(path + ".bak"), "older");
    EXPECT_EQ(filesInHome(), 2u);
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
