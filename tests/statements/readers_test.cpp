/*
 * Checks the statement readers from file to transactions: CSV, QIF and both OFX versions from
 * sample files, then made input that must be refused with a clear message. A read that fails
 * leaves its reason in the error and no transactions, and most tests look at both. The later tests
 * cover files that must not be opened blindly, the text form in which a reader process hands its
 * result back, and the payee cleaning that this form has to agree with.
 */
#include "statements/statement_reader.h"

#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace klunk {
namespace {

const std::string kData = KLUNK_STATEMENTS_DATA;

// The second argument is the name used for the statement in messages, apart from the path that is
// opened.
StatementRead Read(const std::string& name)
{
    return ReadStatementFile(kData + "/" + name, name);
}

// Cents are signed, negative for money going out. The id stays empty for formats that carry none,
// such as CSV and QIF here.
Transaction T(int y, int m, int d, long long cents, std::string payee, std::string id = {})
{
    return Transaction{CalendarDate{y, m, d}, cents, std::move(payee), std::move(id)};
}

struct TeamStatement {
    const char* name;
    const char* file;
    std::vector<Transaction> expected;
    // False demands that there are no warnings; true leaves them unchecked, so it does not prove
    // that one was given.
    bool warnings;  // whether the read may say something beside its transactions
};

class TeamStatements : public ::testing::TestWithParam<TeamStatement> {};

TEST_P(TeamStatements, ReadEveryTransactionOfTheTeamsStatement)
{
    const StatementRead read = Read(GetParam().file);
    ASSERT_EQ(read.error, "");
    if (!GetParam().warnings) {
        EXPECT_TRUE(read.warnings.empty());
    }
    // Compares order, dates, cents, payees and ids at once, and equal lines must both be there.
    EXPECT_EQ(read.transactions, GetParam().expected);
}

// In "M\xC3\xB6\x62\x65lhaus" the letters b and e are written as escapes too, because a hex escape
// runs on over any following hex digits and would swallow them.
INSTANTIATE_TEST_SUITE_P(
    Formats, TeamStatements,
    ::testing::Values(
        // Semicolons, decimal commas and Windows-1252 text; a line outside the month is read all the same.
        TeamStatement{"GermanCsv",
                      "german.csv",
                      {T(2026, 3, 2, -8500, "Stadtwerke M\xC3\xBCnchen"), T(2026, 3, 5, -4730, "REWE Markt 0815"),
                       T(2026, 3, 12, 245000, "Arbeitgeber GmbH"),
                       T(2026, 3, 14, -1250, "Caf\xC3\xA9 S\xC3\xBC\xC3\x9F"), T(2026, 2, 28, -3310, "REWE Markt 0815"),
                       T(2026, 3, 20, -123456, "M\xC3\xB6\x62\x65lhaus Nord")},
                      true},
        // Debit and credit columns, quoted fields with commas and quotes, two equal lines.
        TeamStatement{"EnglishCsvWithDebitAndCredit",
                      "english_debit_credit.csv",
                      {T(2026, 3, 2, -1250, "CORNER GROCERY 4411"), T(2026, 3, 9, -4000, "SHELL FUEL, MAIN ST"),
                       T(2026, 3, 13, 150000, "PAYROLL \"ACME\""), T(2026, 3, 20, -102000, "CORNER GROCERY 4411"),
                       T(2026, 3, 20, -102000, "CORNER GROCERY 4411"), T(2026, 4, 1, -70000, "LANDLORD")},
                      false},
        // The bank section only.
        TeamStatement{"Qif",
                      "march.qif",
                      {T(2026, 3, 4, -1250, "CORNER GROCERY 4411"), T(2026, 3, 14, -104000, "CITY RENTALS"),
                       T(2026, 3, 15, 150000, "PAYROLL ACME")},
                      true},
        TeamStatement{"OfxVersionOne",
                      "march_v1.ofx",
                      {T(2026, 3, 3, -1250, "CORNER GROCERY 4411", "2026030301"),
                       T(2026, 3, 10, -4000, "SHELL FUEL MAIN ST", "2026031002"),
                       T(2026, 3, 15, 150000, "PAYROLL ACME", "2026031503"),
                       T(2026, 3, 31, -999, "STREAMING CO", "2026033104")},
                      true},
        TeamStatement{"OfxVersionTwo",
                      "march_v2.ofx",
                      {T(2026, 3, 3, -1250, "CORNER GROCERY 4411", "2026030301"),
                       T(2026, 3, 10, -4000, "SHELL FUEL MAIN ST", "2026031002"),
                       T(2026, 4, 1, -70000, "LANDLORD", "2026040105")},
                      true}),
    [](const ::testing::TestParamInfo<TeamStatement>& info) { return std::string(info.param.name); });

// Both the path and the given name end in .csv while the content is QIF, so the three transactions
// can come only from looking at the content.
TEST(StatementReaders, FormatIsToldByContentNotName)
{
    test::TempFolder folder;
    std::filesystem::copy_file(kData + "/march.qif", folder.file("statement.csv"));
    const StatementRead read = ReadStatementFile(folder.file("statement.csv"), "statement.csv");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.transactions.size(), 3u);
}

TEST(StatementReaders, AmbiguousDatesAreReadDayFirstAndSaidSo)
{
    // No number here is above 12, so both lines would be valid dates either way round. Day first
    // makes 03/02 the third of February. Two such lines still give a single warning.
    const StatementRead read = ReadCsvStatement("Date;Amount;Payee\n03/02/2026;-1,00;A\n04/03/2026;-2,00;B\n");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.transactions[0].date, (CalendarDate{2026, 2, 3}));
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find("day first"), std::string::npos);
}

struct BadInput {
    const char* name;
    std::string bytes;
    const char* says;
};

class BadStatement : public ::testing::TestWithParam<BadInput> {};

// The file has no extension, so nothing but its bytes can lead to a reader. The expected text is
// searched within the message, which may say more around it.
TEST_P(BadStatement, GivesAClearMessageAndNoTransactions)
{
    test::TempFolder folder;
    const std::string path = folder.file("statement");
    test::WriteBytes(path, GetParam().bytes);
    const StatementRead read = ReadStatementFile(path, "statement");
    EXPECT_TRUE(read.transactions.empty());
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
}

// The bytes of NotText need an explicit length because the last is a zero, which would end a plain
// literal. 0x81 has no character in Windows-1252 and can't begin one in UTF-8. The refused amount
// is a single cent beyond the limit: 100,000,000,000.00 against 99,999,999,999.99.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStatement,
    ::testing::Values(
        BadInput{"NotAStatement", "Dear bank,\nthank you.\n", "is not a bank statement"},
        BadInput{"DamagedOfx", "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><BANKMSGSRSV1><STMTTRN><TRNAMT>", "damaged"},
        BadInput{"CsvWithoutAmount", "Date,Payee\n2026-03-01,SHOP\n", "is not a bank statement"},
        BadInput{"CsvHeaderOnly", "Date,Amount,Payee\n", "No line holds a readable date"},
        BadInput{"NotText", std::string("Date,Amount\n2026-03-01,") + std::string("\x81\xFF\0", 3),
                 "not text in UTF-8 or Windows-1252"},
        BadInput{"AmountBeyondLimit", "Date,Amount\n2026-03-01,-100000000000.00\n", "beyond 99,999,999,999.99"},
        BadInput{"QifWithoutBank", "!Type:Invst\nD3/1'26\nT-5.00\n^\n", "no bank or cash section"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatementFiles, AFifoADeviceAndAHugeFileAreRefusedUnread)
{
    test::TempFolder folder;
    const std::string fifo = folder.file("pipe.csv");
    // Opening a pipe that has no writer waits for one, so a reader that opened it in the usual way
    // would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_NE(ReadStatementFile(fifo, "pipe.csv").error.find("not a plain file"), std::string::npos);
    // This device never ends, so a read up to the end would not come back.
    EXPECT_NE(ReadStatementFile("/dev/zero", "/dev/zero").error.find("not a plain file"), std::string::npos);
    const std::string huge = folder.file("huge.csv");
    test::WriteBytes(huge, "Date,Amount\n");
    // Extends the file to one byte over 16 MB without writing the bytes.
    ASSERT_EQ(::truncate(huge.c_str(), 16 * 1024 * 1024 + 1), 0);
    EXPECT_NE(ReadStatementFile(huge, "huge.csv").error.find("larger than 16 MB"), std::string::npos);
}

TEST(ReaderAnswer, ComesBackWholeAndAnythingOddIsRefused)
{
    StatementRead read;
    // The payee with an accent and quotes, the id with a blank and the empty id are the values
    // most easily lost on the way through text.
    read.transactions = {T(2026, 3, 1, -1250, "CAF\xC3\x89 \"X\"", "id 1"), T(2026, 3, 2, 999'999'999'999, "B")};
    read.warnings = {"a note"};
    const StatementRead back = DecodeStatement(EncodeStatement(read));
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.transactions, read.transactions);
    EXPECT_EQ(back.warnings, read.warnings);
    // In turn: a day that does not exist, an amount one cent beyond the limit, a letter in the
    // amount, a last line without its line end, an unknown kind of line, a control character,
    // missing fields and a byte that is not UTF-8.
    for (const char* odd : {"T\t2026-02-30\t-1\t\tX\n", "T\t2026-03-01\t-10000000000000\t\tX\n",
                            "T\t2026-03-01\t1x\t\tX\n", "T\t2026-03-01\t1\t\tX", "Q\tanything\n",
                            "T\t2026-03-01\t1\t\tX\x01Y\n", "T\t2026-03-01\t1\n", "T\t2026-03-01\t1\t\t\xFF\n"}) {
        const StatementRead bad = DecodeStatement(odd);
        EXPECT_FALSE(bad.error.empty()) << odd;
        // An answer is taken whole or not at all, so a bad line must not leave transactions
        // behind.
        EXPECT_TRUE(bad.transactions.empty()) << odd;
    }
}

TEST(CleanPayee, IsTheSameCleanedTwiceWhereverTheLengthCutFalls)
{
    // The cut at the length limit landing just behind a blank, a control character or inside a character.
    const std::string before(kPayeeBytesLimit - 1, 'A');
    // With limit - 1 letters in front, the blank of " B" is the last byte that fits, and of the
    // two bytes of \xC3\x89 only the first would fit.
    for (const std::string& payee :
         {before + " B", before + "\tB", before + "  B", before + "\xC3\x89", std::string(300, 'x')}) {
        const std::string clean = CleanPayee(payee);
        EXPECT_LE(clean.size(), kPayeeBytesLimit);
        // A payee cut to end in a blank would lose that blank on a second cleaning and no longer
        // equal itself.
        EXPECT_EQ(CleanPayee(clean), clean);
        StatementRead read;
        read.transactions = {T(2026, 3, 1, -100, clean)};
        // The decoder refuses odd text, so whatever the cleaning lets through must pass there
        // unchanged.
        EXPECT_EQ(DecodeStatement(EncodeStatement(read)).transactions, read.transactions);
    }
}

}  // namespace
}  // namespace klunk
