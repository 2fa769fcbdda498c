// The order of the calls that make a save survive a power cut, and what a failing sync, rename or link does.
// The test binary is linked with --wrap for fsync, rename, link and mkdir, so the saver's own calls come through
// the recorders below; a save can also be killed at any of them.

#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_saver.h"
#include "budgetfiles/years_kept.h"
#include "ledger/editing_rules.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
std::vector<std::string> g_calls;
bool g_failFileSync = false;
std::string g_failRenameTo;  // a rename to this name fails
int g_linkError = 0;         // link fails with this error
int g_mkdirError = 0;        // mkdir fails with this error
int g_killAt = 0;            // the process ends at once before this call (counting from 1), as a kill would
int g_callCount = 0;

void KillHere()
{
    if (++g_callCount == g_killAt)
        ::_exit(0);
}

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
int __real_mkdir(const char* path, mode_t mode);

int __wrap_fsync(int fd)
{
    KillHere();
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
    KillHere();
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
    KillHere();
    g_calls.push_back("link " + std::filesystem::path(from).filename().string() + " -> " +
                      std::filesystem::path(to).filename().string());
    if (g_linkError != 0) {
        errno = g_linkError;
        return -1;
    }
    return __real_link(from, to);
}

int __wrap_mkdir(const char* path, mode_t mode)
{
    KillHere();
    g_calls.push_back("mkdir " + std::filesystem::path(path).filename().string());
    if (g_mkdirError != 0) {
        errno = g_mkdirError;
        return -1;
    }
    return __real_mkdir(path, mode);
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
        g_mkdirError = 0;
        g_killAt = 0;
        g_callCount = 0;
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

// Last year's January kept in its year folder, then this year's saved in its place: the steps in their order.
class YearKeepingTest : public DiskSyncTest {
protected:
    void SetUp() override
    {
        DiskSyncTest::SetUp();
        Ledger old;
        StartNewBudget(old, "January", "01-10-2026");
        SetItemRow(old.Items[2], 'e', "Last year's rent", "450");
        SetVoidRow(old.Items[3], 'f');
        m_old = WriteBudget(old);
        StartNewBudget(m_ledger, "January", "01-05-2027");
        test::WriteBytes(m_home.file("fenwix.jan"), m_old);
    }
    // The whole save as the save button runs it on Yes, on the 5th of January 2027: empty when it went through.
    std::string save()
    {
        const YearSave plan = PlanYearSave(m_home.home(), "fenwix.jan", {2027, 1, 5});
        if (plan.kind == YearSave::Kind::KeepEarlierYear) {
            const std::string why = KeepInYearFolder(m_home.home(), "fenwix.jan", plan.fileYear);
            if (!why.empty())
                return why;
        }
        return SaveBudgetFile(m_home.file("fenwix.jan"), m_ledger);
    }
    std::string kept() const { return test::ReadAll(m_home.file("2026/fenwix.jan")); }
    std::string inHome() const { return test::ReadAll(m_home.file("fenwix.jan")); }

    std::string m_old;
};

TEST_F(YearKeepingTest, TheOldFileHasItsSecondNameOnDiskBeforeTheNewOneReplacesIt)
{
    ASSERT_EQ(save(), "");
    const std::string home = std::filesystem::path(m_home.file("x")).parent_path().filename().string();
    EXPECT_EQ(calls(), (std::vector<std::string>{"mkdir 2026", "sync folder " + home, "link fenwix.jan -> fenwix.jan",
                                                 "sync folder 2026", "sync file fenwix.jan.klunk-saving-XXXXXXXX",
                                                 "link fenwix.jan -> fenwix.jan.bak.klunk-saving-XXXXXXXX",
                                                 "rename fenwix.jan.bak.klunk-saving-XXXXXXXX -> fenwix.jan.bak",
                                                 "rename fenwix.jan.klunk-saving-XXXXXXXX -> fenwix.jan",
                                                 "sync folder " + home}));
    EXPECT_EQ(kept(), m_old);
    EXPECT_EQ(inHome(), WriteBudget(m_ledger));
}

// A save killed before any of its steps: the old file is whole in the home folder or in the year folder, the
// home folder's name holds the old file or the new one and never a part, and saving again finishes the job.
TEST_F(YearKeepingTest, AKillAtAnyStepLosesNeitherFile)
{
    ASSERT_EQ(save(), "");
    const std::size_t steps = g_calls.size();
    for (std::size_t step = 1; step <= steps; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        std::filesystem::remove_all(m_home.file("2026"));
        std::filesystem::remove(m_home.file("fenwix.jan.bak"));
        test::WriteBytes(m_home.file("fenwix.jan"), m_old);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_callCount = 0;
            g_killAt = int(step);
            save();
            ::_exit(1);  // not killed: the step count is wrong
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        EXPECT_TRUE(inHome() == m_old || kept() == m_old) << "the old file is somewhere";
        EXPECT_TRUE(inHome() == m_old || inHome() == WriteBudget(m_ledger)) << "never a part under the name";
        g_calls.clear();
        ASSERT_EQ(save(), "");
        EXPECT_EQ(kept(), m_old);
        EXPECT_EQ(inHome(), WriteBudget(m_ledger));
    }
}

// A year folder that cannot be made or a keeping step that fails: nothing saved, the old file as it was.
TEST_F(YearKeepingTest, AFailedStepBeforeTheSaveChangesNothing)
{
    for (const int error : {ENOSPC, EROFS, EACCES}) {
        SCOPED_TRACE(error);
        g_mkdirError = error;
        const std::string message = save();
        EXPECT_NE(message.find("could not be made"), std::string::npos) << message;
        EXPECT_EQ(inHome(), m_old);
        EXPECT_EQ(filesInHome(), 1u);
    }
    g_mkdirError = 0;
    g_linkError = EIO;
    const std::string message = save();
    EXPECT_NE(message.find("could not be kept in the folder 2026"), std::string::npos) << message;
    EXPECT_EQ(inHome(), m_old);
    EXPECT_FALSE(std::filesystem::exists(m_home.file("2026/fenwix.jan")));
}

// Another disk, or one without links: the kept file is a synced copy that takes its name only while it is free.
TEST_F(YearKeepingTest, WithoutLinksTheOldFileIsCopied)
{
    g_linkError = EXDEV;
    ASSERT_EQ(save(), "");
    EXPECT_EQ(kept(), m_old);
    EXPECT_EQ(inHome(), WriteBudget(m_ledger));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(m_home.file("2026")), std::filesystem::directory_iterator()),
        1)
        << "no temporary file left";
}

}  // namespace
}  // namespace klunk
