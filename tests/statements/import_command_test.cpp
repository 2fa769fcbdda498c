/*
 * Runs the whole import command on a temporary folder and checks what it leaves there: the sheet
 * byte for byte, its .bak, the .taken record, the exit code and the messages. The fixture puts a
 * sheet and a rules file in the folder and sets the test reader that the command uses for
 * statements. Imports within one test build on each other, because each works on the sheet and the
 * record that the one before it saved.
 */
#include "statements/import_command.h"

#include "statements/statement_child.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace klunk {
namespace {

const std::string kData = KLUNK_STATEMENTS_DATA;
// A fixed day keeps the results independent of the clock.
constexpr CalendarDate kToday{2026, 4, 2};

using test::ReadAll;

class ImportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetStatementReaderProgram(KLUNK_READER_STUB);
        // The command rewrites the sheet, so it works on copies and the test data stays as it is.
        std::filesystem::copy_file(kData + "/spnd.mar", folder.file("spnd.mar"));
        std::filesystem::copy_file(kData + "/klunk.rules", folder.file("klunk.rules"));
    }
    void TearDown() override { SetStatementReaderProgram({}); }
    // Reads the statement straight from the test data and applies it to the March sheet in the
    // temporary folder.
    ImportCommandResult Import(const std::string& file)
    {
        return ImportStatementCommand(folder.home(), kData + "/" + file, "mar", kToday);
    }
    test::TempFolder folder;
};

// The sheet as saved: the header rows kept, each item's left figure less what the statement spent.
std::string Sheet(const char* groceries, const char* fuel, const char* rent)
{
    std::string text;
    auto row = [&](const char* kind, const char* name, const char* amount) {
        text += std::string(kind) + "\r\n" + FixWidth(name, 25) + "\r\n" + FixWidth(amount, 25) + "\r\n";
    };
    row("h", "Budget for March", "       0");
    row("h", "03-01-2026", "       0");
    row("i", "Wages", " 2450.00");
    row("e", "Groceries", groceries);
    row("e", "Fuel", fuel);
    row("e", "Rent", rent);
    row("e", "Eating out", "   60.00");
    return text;
}

TEST_F(ImportCommand, ChangesTheSheetByTheRulesAndSavesItWithItsPreviousVersion)
{
    const std::string before = ReadAll(folder.file("spnd.mar"));
    const ImportCommandResult r = Import("march_v1.ofx");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Groceries is 400.00 - 12.50 = 387.50 and Fuel 120.00 - 40.00 = 80.00. Rent is not touched.
    EXPECT_EQ(ReadAll(folder.file("spnd.mar")), Sheet("  387.50", "   80.00", " 1040.00"));
    EXPECT_EQ(ReadAll(folder.file("spnd.mar.bak")), before);
    EXPECT_NE(r.out.find("Groceries                        400.00         12.50        387.50"), std::string::npos)
        << r.out;
    // A rule that names an item missing from the sheet is reported and its amount is not taken off
    // anywhere, yet the command still exits with 0.
    EXPECT_NE(r.err.find("STREAMING CO, 9.99: the sheet has no item \"Subscriptions\""), std::string::npos) << r.err;
    const std::string taken = ReadAll(folder.file("spnd.mar.taken"));
    // The bank's own transaction ids are recorded; the next test relies on them to recognise a
    // transaction in another statement.
    EXPECT_NE(taken.find("fitid\t2026030301\n"), std::string::npos);
    EXPECT_NE(taken.find("fitid\t2026031002\n"), std::string::npos);
}

TEST_F(ImportCommand, ASecondImportOfTheSameAndAnOverlappingStatementChangesNothingTwice)
{
    ASSERT_EQ(Import("march_v1.ofx").exitCode, 0);
    const std::string once = ReadAll(folder.file("spnd.mar"));
    const ImportCommandResult again = Import("march_v1.ofx");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(ReadAll(folder.file("spnd.mar")), once);
    // Having nothing new to count is a success, not an error.
    EXPECT_NE(again.out.find("0 transactions counted, 2 already counted"), std::string::npos) << again.out;
    // The XML statement repeats two of the same FITIDs and adds one of April.
    const ImportCommandResult overlap = Import("march_v2.ofx");
    // The April transaction is new but does not belong to the March sheet, so the bytes stay the
    // same.
    EXPECT_EQ(ReadAll(folder.file("spnd.mar")), once);
    EXPECT_NE(overlap.out.find("2 already counted"), std::string::npos) << overlap.out;
    // A QIF of the same month adds its own lines.
    ASSERT_EQ(Import("march.qif").exitCode, 0);
    // From the sheet as it stood, Groceries goes 387.50 - 12.50 = 375.00 and Rent 1040.00 -
    // 1040.00 = 0.00.
    EXPECT_EQ(ReadAll(folder.file("spnd.mar")), Sheet("  375.00", "   80.00", "    0.00"));
}

TEST_F(ImportCommand, NothingReadableIsExitOneAndChangesNothing)
{
    const std::string before = ReadAll(folder.file("spnd.mar"));
    const std::string letter = folder.file("letter.txt");
    test::WriteBytes(letter, "Dear bank,\n");
    const ImportCommandResult r = ImportStatementCommand(folder.home(), letter, "mar", kToday);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is not a bank statement"), std::string::npos);
    EXPECT_EQ(ReadAll(folder.file("spnd.mar")), before);
    // No .bak shows that the command gave up before saving, rather than saving the same content
    // again.
    EXPECT_FALSE(std::filesystem::exists(folder.file("spnd.mar.bak")));
    const std::string crash = folder.file("statement.crash");
    test::WriteBytes(crash, "x");
    // A reader that fails on the file ends the same way as a file that is no statement.
    EXPECT_EQ(ImportStatementCommand(folder.home(), crash, "mar", kToday).exitCode, 1);
    EXPECT_EQ(ReadAll(folder.file("spnd.mar")), before);
}

TEST_F(ImportCommand, AMonthWithoutASheetIsSaid)
{
    const ImportCommandResult r = ImportStatementCommand(folder.home(), kData + "/march.qif", "apr", kToday);
    EXPECT_EQ(r.exitCode, 1);
    // The message must name the sheet file that was looked for.
    EXPECT_NE(r.err.find("spnd.apr"), std::string::npos);
}

}  // namespace
}  // namespace klunk
