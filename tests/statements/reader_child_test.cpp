/*
 * Runs statement reading in a separate process and checks what the caller gets back when that
 * process succeeds, crashes, hangs, answers nonsense or can't be started. The fixture points the
 * program at a stub reader before each test and clears the setting afterwards. In all cases the
 * outcome arrives as an ordinary StatementRead, with failures told in its error text.
 */
#include "statements/statement_child.h"

#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace klunk {
namespace {

const std::string kData = KLUNK_STATEMENTS_DATA;

class ReaderChild : public ::testing::Test {
protected:
    void SetUp() override { SetStatementReaderProgram(KLUNK_READER_STUB); }
    // The setting outlives a test, so it is cleared here to keep the stub out of whatever runs
    // next in this process.
    void TearDown() override { SetStatementReaderProgram({}); }
    test::TempFolder folder;
};

TEST_F(ReaderChild, HandsBackTheStatementsTransactions)
{
    int polls = 0;
    const StatementRead read = ReadStatementInChild(kData + "/march_v2.ofx", "march_v2.ofx", [&] { ++polls; });
    ASSERT_EQ(read.error, "");
    // The size has to be asserted before the first transaction is looked at.
    ASSERT_EQ(read.transactions.size(), 3u);
    EXPECT_EQ(read.transactions[0].id, "2026030301");
    EXPECT_EQ(read.transactions[0].payee, "CORNER GROCERY 4411");
}

TEST_F(ReaderChild, ItsOwnMessageComesBackForABadFile)
{
    const std::string path = folder.file("letter.txt");
    test::WriteBytes(path, "Dear bank,\n");
    EXPECT_NE(ReadStatementInChild(path, "letter.txt").error.find("is not a bank statement"), std::string::npos);
}

TEST_F(ReaderChild, ACrashEndsOnlyTheChildAndIsSaid)
{
    // The crash, hang and garble files all hold the same "x", so the stub can tell them apart only
    // by name.
    const std::string path = folder.file("statement.crash");
    test::WriteBytes(path, "x");
    const StatementRead read = ReadStatementInChild(path, "statement.crash");
    EXPECT_TRUE(read.transactions.empty());
    EXPECT_NE(read.error.find("failed on statement.crash"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("nothing was changed"), std::string::npos);
}

TEST_F(ReaderChild, AHangIsStoppedAtTheTimeLimitAndTheWaitKeepsPolling)
{
    const std::string path = folder.file("statement.hang");
    test::WriteBytes(path, "x");
    int polls = 0;
    // One second keeps the test short and is the number the message repeats.
    const StatementRead read = ReadStatementInChild(
        path, "statement.hang", [&] { ++polls; }, ReaderLimits{1});
    EXPECT_TRUE(read.transactions.empty());
    EXPECT_NE(read.error.find("took longer than 1 seconds and was stopped"), std::string::npos) << read.error;
    // The callback must run while the child hangs, or the caller would stand still until the
    // limit.
    EXPECT_GT(polls, 0);
}

TEST_F(ReaderChild, WhatAReaderHandsBackIsCheckedLikeAnyInput)
{
    const std::string path = folder.file("statement.garble");
    test::WriteBytes(path, "x");
    const StatementRead read = ReadStatementInChild(path, "statement.garble");
    EXPECT_TRUE(read.transactions.empty());
    EXPECT_NE(read.error.find("not a statement"), std::string::npos) << read.error;
}

TEST_F(ReaderChild, AMissingReaderIsSaid)
{
    SetStatementReaderProgram(folder.file("no-such-program"));
    EXPECT_NE(ReadStatementInChild(kData + "/march.qif", "march.qif").error, "");
}

}  // namespace
}  // namespace klunk
