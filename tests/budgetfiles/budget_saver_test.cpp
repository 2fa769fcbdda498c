#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_saver.h"
#include "ledger/editing_rules.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});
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
    EXPECT_NE(message.find("folder could not be reached"), std::string::npos) << message;
    ExpectOnlyFiles({"notafolder"});
}

TEST_F(BudgetSaverTest, FolderInPlaceOfTheFileIsLeftAlone)
{
    fs::create_directory(m_home.file("fenwix.mar"));
    EXPECT_NE(SaveBudgetFile(m_home.file("fenwix.mar"), m_ledger), "");
    EXPECT_TRUE(fs::is_directory(m_home.file("fenwix.mar")));
    ExpectOnlyFiles({"fenwix.mar"});
}

// A full disk, stood in for by a file size limit (it binds root too, and needs no mount): the write of the
// temporary file fails, and the budget and its previous version stay as they were.
TEST_F(BudgetSaverTest, FullDiskLeavesFileAndItsBackupAsTheyWere)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    test::WriteBytes(path + ".bak", "older");
    for (int r = 3; r < 60; ++r)
        SetItemRow(m_ledger.Items[r], 'e', "A long expense name here", "12345.67");
    SetVoidRow(m_ledger.Items[60], 'f');

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = SaveBudgetFile(path, m_ledger);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(message.find("writing failed"), std::string::npos) << message;
    EXPECT_NE(message.find("unchanged"), std::string::npos) << message;
    EXPECT_EQ(test::ReadAll(path), m_old);
    EXPECT_EQ(test::ReadAll(path + ".bak"), "older");
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});
}

// The previous version is kept beside the file: none after the first save, the first save's bytes exactly
// after the second.
TEST_F(BudgetSaverTest, SecondSaveKeepsTheFirstAsBak)
{
    const std::string path = m_home.file("fenwix.mar");
    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
    const std::string first = test::ReadAll(path);
    EXPECT_FALSE(fs::exists(path + ".bak"));

    SetItemRow(m_ledger.Items[3], 'e', "Rent", "500");
    SetVoidRow(m_ledger.Items[4], 'f');
    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
    EXPECT_EQ(test::ReadAll(path + ".bak"), first);
    EXPECT_EQ(test::ReadAll(path), WriteBudget(m_ledger));

    SetVoidRow(m_ledger.Items[3], 'f');
    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
    EXPECT_NE(test::ReadAll(path + ".bak"), first);  // one previous version only
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});
}

// A save that is refused before writing touches neither the file nor its backup.
TEST_F(BudgetSaverTest, RefusedSaveLeavesTheBackupAlone)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    test::WriteBytes(path + ".bak", "older");
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_NE(SaveBudgetFile(path, m_ledger), "");
    EXPECT_EQ(test::ReadAll(path), m_old);
    EXPECT_EQ(test::ReadAll(path + ".bak"), "older");
}

// Something at the backup's name that must not be replaced: the save is refused, nothing is opened (a named
// pipe there would otherwise wait for a writer for good) and both names stay as they were.
TEST_F(BudgetSaverTest, BackupNameThatCannotTakeThePreviousVersionRefusesTheSave)
{
    struct Case {
        const char* what;
        void (*make)(const std::string& bak);
        bool (*stillThere)(const std::string& bak);
    };
    const Case cases[] = {
        {"folder", [](const std::string& bak) { fs::create_directory(bak); },
         [](const std::string& bak) { return fs::is_directory(bak); }},
        {"named pipe", [](const std::string& bak) { ::mkfifo(bak.c_str(), 0644); },
         [](const std::string& bak) { return fs::is_fifo(bak); }},
        {"read-only file",
         [](const std::string& bak) {
             test::WriteBytes(bak, "older");
             fs::permissions(bak, fs::perms::owner_read);
         },
         [](const std::string& bak) { return test::ReadAll(bak) == "older"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempFolder home;
        const std::string path = home.file("fenwix.mar");
        test::WriteBytes(path, m_old);
        c.make(path + ".bak");
        const std::string message = SaveBudgetFile(path, m_ledger);
        EXPECT_NE(message.find("previous version could not be kept as \"fenwix.mar.bak\""), std::string::npos)
            << message;
        EXPECT_EQ(test::ReadAll(path), m_old);
        EXPECT_TRUE(c.stillThere(path + ".bak"));
        EXPECT_EQ(std::distance(fs::directory_iterator(home.home()), fs::directory_iterator()), 2);
    }
}

// A line end inside a field would be read back as a row boundary, with every later row out of step: such a
// ledger is not written, and the file and its previous version stay as they were.
TEST_F(BudgetSaverTest, FieldWithALineBreakIsNeverWritten)
{
    struct Case {
        const char* name;
        const char* amount;
    };
    const Case cases[] = {{"Wat\ner", "5"}, {"Wat\rer", "5"}, {"Wat\r\ner", "5"}, {"Water", "5\n"}, {"\n", "5"}};
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    test::WriteBytes(path + ".bak", "older");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ledger ledger = m_ledger;
        SetItemRow(ledger.Items[3], 'e', c.name, c.amount);
        SetItemRow(ledger.Items[4], 'e', "Rent", "500");
        SetVoidRow(ledger.Items[5], 'f');
        const std::string message = SaveBudgetFile(path, ledger);
        EXPECT_NE(message.find("line break"), std::string::npos) << message;
        EXPECT_NE(message.find("unchanged"), std::string::npos) << message;
        EXPECT_EQ(test::ReadAll(path), m_old);
        EXPECT_EQ(test::ReadAll(path + ".bak"), "older");
    }
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});

    // Rows after the end marker are never written, so what they hold does not matter.
    SetItemRow(m_ledger.Items[10], 'e', "Wat\ner", "5");
    EXPECT_EQ(SaveBudgetFile(path, m_ledger), "");
}

// A huge month file (here 3 GB, sparse) is kept as the .bak without being read: the save succeeds within a
// memory limit far below the file's size, and the previous version is the old file, whole.
TEST_F(BudgetSaverTest, HugeMonthFileIsKeptWithoutBeingRead)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#endif
    const std::string path = m_home.file("fenwix.jan");
    constexpr std::uintmax_t kSize = 3ull * 1024 * 1024 * 1024;
    test::WriteBytes(path, m_old);
    std::error_code ec;
    fs::resize_file(path, kSize, ec);
    if (ec)
        GTEST_SKIP() << "no room for a sparse 3 GB file here: " << ec.message();

    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit cap{1536ull * 1024 * 1024, 1536ull * 1024 * 1024};
        ::setrlimit(RLIMIT_AS, &cap);
        try {
            ::_exit(SaveBudgetFile(path, m_ledger).empty() ? 0 : 1);
        } catch (const std::bad_alloc&) {
            ::_exit(2);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the save ended abnormally";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the save failed, 2: it ran out of memory";
    EXPECT_EQ(test::ReadAll(path), WriteBudget(m_ledger));
    EXPECT_EQ(fs::file_size(path + ".bak"), kSize);
    std::ifstream bak(path + ".bak", std::ios::binary);
    std::string start(m_old.size(), '\0');
    bak.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, m_old);
    ExpectOnlyFiles({"fenwix.jan", "fenwix.jan.bak"});
}

// Links planted where the saver writes must not redirect a write to another file: at any temporary name
// (the fixed one older versions used, or one like the names in use now) and at the backup's name.
TEST_F(BudgetSaverTest, PlantedLinksRedirectNothing)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, m_old);
    test::TempFolder elsewhere;
    const std::string victim = elsewhere.file("victim");
    test::WriteBytes(victim, "precious");
    for (const char* name :
         {"fenwix.mar.klunk-saving-AAAAAAAA", "fenwix.mar.bak", "fenwix.mar.bak.klunk-saving-BBBBBBBB"})
        fs::create_symlink(victim, m_home.file(name));

    EXPECT_EQ(SaveBudgetFile(path, m_ledger), "");
    EXPECT_EQ(test::ReadAll(victim), "precious");
    EXPECT_EQ(test::ReadAll(path), WriteBudget(m_ledger));
    EXPECT_FALSE(fs::is_symlink(path + ".bak"));
    EXPECT_EQ(test::ReadAll(path + ".bak"), m_old);
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});  // the planted links at temporary names are gone
}

// A month file that is a link is saved through the link: the link stays, the file it leads to is replaced
// (by a rename beside it), and the previous version is kept beside the link.
TEST_F(BudgetSaverTest, SavesThroughALinkedMonthFile)
{
    test::TempFolder elsewhere;
    const std::string real = elsewhere.file("march.txt");
    test::WriteBytes(real, m_old);
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string path = m_home.file("fenwix.mar");
    fs::create_symlink(real, path);

    EXPECT_EQ(SaveBudgetFile(path, m_ledger), "");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), real);
    EXPECT_EQ(test::ReadAll(real), WriteBudget(m_ledger));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(test::ReadAll(path + ".bak"), m_old);
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.home()), fs::directory_iterator()), 1);
}

// A link that leads nowhere is named as what it is: one to a file that is gone, or one that leads round in a loop.
TEST_F(BudgetSaverTest, LinkToNothingIsRefused)
{
    const std::string path = m_home.file("fenwix.mar");
    fs::create_symlink(m_home.file("gone/march.txt"), path);
    std::string message = SaveBudgetFile(path, m_ledger);
    EXPECT_NE(message.find("the name is a link to \"" + m_home.file("gone/march.txt") + "\", which leads to no file"),
              std::string::npos)
        << message;
    EXPECT_TRUE(fs::is_symlink(path));
    ExpectOnlyFiles({"fenwix.mar"});

    fs::remove(path);
    fs::create_symlink("fenwix.mar", path);
    message = SaveBudgetFile(path, m_ledger);
    EXPECT_NE(message.find("the name is a link that leads round in a loop"), std::string::npos) << message;
    ExpectOnlyFiles({"fenwix.mar"});
}

// Saving over a named pipe or a link to a device is refused at once, without opening it for writing.
TEST_F(BudgetSaverTest, NonFilesAreRefusedWithoutBlocking)
{
    ::mkfifo(m_home.file("fenwix.mar").c_str(), 0644);
    fs::create_symlink("/dev/null", m_home.file("fenwix.apr"));
    for (const char* name : {"fenwix.mar", "fenwix.apr"}) {
        const std::string message = SaveBudgetFile(m_home.file(name), m_ledger);
        EXPECT_NE(message.find("non-file has that name"), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::is_fifo(m_home.file("fenwix.mar")));
    EXPECT_TRUE(fs::is_symlink(m_home.file("fenwix.apr")));
}

// Temporary files of a killed program are removed at the next save of that file. Only names of exactly the
// form the program gives them are touched: a person's file that merely starts the same way stays, and so does
// one that a running program holds (it keeps a lock on it until its rename), and other files' ones.
TEST_F(BudgetSaverTest, OnlyStaleTemporaryFilesOfTheProgramsOwnFormAreRemoved)
{
    const std::string path = m_home.file("fenwix.mar");
    for (const char* name : {"fenwix.mar.klunk-saving-k1LLed00", "fenwix.mar.bak.klunk-saving-k1LLed01"})
        test::WriteBytes(m_home.file(name), "half a budget");
    const std::initializer_list<std::string> kept = {"fenwix.mar.klunk-saving-my-notes.txt",
                                                     "fenwix.mar.klunk-saving",
                                                     "fenwix.mar.klunk-saving-",
                                                     "fenwix.mar.klunk-saving-k1LLed0",
                                                     "fenwix.mar.klunk-saving-k1LLed000",
                                                     "fenwix.mar.klunk-saving-k1LL.d00",
                                                     "fenwix.mar.klunk-savingXk1LLed00",
                                                     "fenwix.mar.klunk-saving-k1LLed00.txt",
                                                     "fenwix.apr.klunk-saving-other000",
                                                     "fenwix.mar.klunk-saving-inUse000"};
    for (const std::string& name : kept)
        test::WriteBytes(m_home.file(name), "a person's own words");
    const int fd = ::open(m_home.file("fenwix.mar.klunk-saving-inUse000").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");
    ASSERT_EQ(SaveBudgetFile(path, m_ledger), "");  // the second save replaces fenwix.mar.bak
    ::close(fd);
    for (const std::string& name : kept)
        EXPECT_EQ(test::ReadAll(m_home.file(name)), "a person's own words") << name;
    EXPECT_FALSE(fs::exists(m_home.file("fenwix.mar.klunk-saving-k1LLed00")));
    EXPECT_FALSE(fs::exists(m_home.file("fenwix.mar.bak.klunk-saving-k1LLed01")));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_home.home()), fs::directory_iterator()), kept.size() + 2);
}

// Two programs saving the same month at once: every save succeeds, and the file always holds one whole
// budget or the other, never a mixture.
TEST_F(BudgetSaverTest, ConcurrentSavesOfOneFileNeverMix)
{
    const std::string path = m_home.file("fenwix.mar");
    Ledger other = m_ledger;
    for (int r = 3; r < 40; ++r)
        SetItemRow(other.Items[r], 'e', "Expense " + std::to_string(r), "1.5");
    SetVoidRow(other.Items[40], 'f');
    const std::string mine = WriteBudget(m_ledger);
    const std::string theirs = WriteBudget(other);

    constexpr int kSaves = 150;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        if (children[c] == 0) {
            const Ledger& ledger = c == 0 ? m_ledger : other;
            int failures = 0;
            for (int i = 0; i < kSaves; ++i) {
                const std::string message = SaveBudgetFile(path, ledger);
                if (!message.empty()) {
                    std::fprintf(stderr, "%s\n", message.c_str());
                    ++failures;
                }
                const std::string now = test::ReadAll(path);
                if (now != mine && now != theirs) {
                    std::fprintf(stderr, "mixed: %zu bytes\n", now.size());
                    ++failures;
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed or the file was mixed";
    }
    const std::string last = test::ReadAll(path);
    EXPECT_TRUE(last == mine || last == theirs);
    ExpectOnlyFiles({"fenwix.mar", "fenwix.mar.bak"});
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
