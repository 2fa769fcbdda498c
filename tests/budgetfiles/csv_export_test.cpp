#include "budgetfiles/budget_format.h"
#include "budgetfiles/csv_export.h"
#include "tests/budgetfiles/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace klunk {
namespace {

const std::string kHeaders = "h\r\nBudget for March\r\n0\r\nh\r\n03-01-1996\r\n0\r\n";
const std::string kCsvHeader = "Kind,Item,Amount\r\n";

// Ledger rows as a budget file holds them, after the two headers: kind, name, amount, one per line.
std::string Rows(std::initializer_list<const char*> fields)
{
    std::string out = kHeaders;
    for (const char* f : fields)
        out += std::string(f) + "\r\n";
    return out;
}

Ledger Loaded(const std::string& bytes)
{
    Ledger ledger;
    const LoadReport report = FillLedger(bytes, ledger);
    EXPECT_TRUE(report.ok() || report.amountsOnly) << report.message;
    RecomputeTotals(ledger);
    return ledger;
}

struct CsvCase {
    const char* name;
    std::string file;
    std::string csv;
};
void PrintTo(const CsvCase& c, std::ostream* os)
{
    *os << c.name;
}

class LedgerCsvTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(LedgerCsvTest, Writes)
{
    EXPECT_EQ(LedgerCsv(Loaded(GetParam().file)), kCsvHeader + GetParam().csv);
}

INSTANTIATE_TEST_SUITE_P(
    Ledgers, LedgerCsvTest,
    ::testing::Values(
        CsvCase{"headers_only", kHeaders, "Total,Income,0.00\r\nTotal,Expenses,0.00\r\nTotal,Balance,0.00\r\n"},
        CsvCase{"income_only", Rows({"i", "Salary", "1500", "i", "Gift", ".5"}),
                "Income,Salary,1500.00\r\nIncome,Gift,0.50\r\n"
                "Total,Income,1500.50\r\nTotal,Expenses,0.00\r\nTotal,Balance,1500.50\r\n"},
        CsvCase{"overspent", Rows({"i", "Pay", "10", "e", "Rent", "12.3"}),
                "Income,Pay,10.00\r\nExpense,Rent,12.30\r\n"
                "Total,Income,10.00\r\nTotal,Expenses,12.30\r\nTotal,Balance,-2.30\r\n"},
        // A name is quoted when it holds a comma or a quote, its quotes doubled; its own blanks stay.
        CsvCase{"comma_and_quote", Rows({"e", "Food, \"good\" stuff", "3", "e", "  padded", "1"}),
                "Expense,\"Food, \"\"good\"\" stuff\",3.00\r\nExpense,padded,1.00\r\n"
                "Total,Income,0.00\r\nTotal,Expenses,4.00\r\nTotal,Balance,-4.00\r\n"},
        // Latin-1 letters and the euro sign of the single-byte file come out as UTF-8.
        CsvCase{"latin1_and_euro", Rows({"i", "Caf\xE9 \xD6l", "2", "e", "\x80 \x93quoted\x94", "1"}),
                "Income,Caf\xC3\xA9 \xC3\x96l,2.00\r\nExpense,\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D,1.00\r\n"
                "Total,Income,2.00\r\nTotal,Expenses,1.00\r\nTotal,Balance,1.00\r\n"},
        // Each item is rounded to cents as the totals count it, so the column adds up to its total.
        CsvCase{"half_cents", Rows({"i", "A", "1.25", "e", "B", "0.125", "e", "C", "0.125", "e", "D", "0.124"}),
                "Income,A,1.25\r\nExpense,B,0.13\r\nExpense,C,0.13\r\nExpense,D,0.12\r\n"
                "Total,Income,1.25\r\nTotal,Expenses,0.38\r\nTotal,Balance,0.87\r\n"},
        // Half a cent goes up from the digits as written, where a binary double would give 1.00; a negative half
        // cent goes toward zero, as the totals count it.
        CsvCase{"decimal_half_cents", Rows({"i", "A", "1.005", "e", "B", "0.285", "e", "C", "-0.125"}),
                "Income,A,1.01\r\nExpense,B,0.29\r\nExpense,C,-0.12\r\n"
                "Total,Income,1.01\r\nTotal,Expenses,0.17\r\nTotal,Balance,0.84\r\n"},
        // Amounts that are no number count 0, as in the totals (and the loader names them).
        CsvCase{"blank_and_letters", Rows({"e", "Nothing", "", "e", "Letters", "abc"}),
                "Expense,Nothing,0.00\r\nExpense,Letters,0.00\r\n"
                "Total,Income,0.00\r\nTotal,Expenses,0.00\r\nTotal,Balance,0.00\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LedgerCsv, NewBudgetBeforeItsExpenseListHasOnlyIncome)
{
    Ledger ledger = Loaded(Rows({"i", "Pay", "7"}));
    SetVoidRow(ledger.Items[3], 'n');
    RecomputeTotals(ledger);
    EXPECT_EQ(LedgerCsv(ledger), kCsvHeader + "Income,Pay,7.00\r\n"
                                              "Total,Income,7.00\r\nTotal,Expenses,0.00\r\nTotal,Balance,7.00\r\n");
}

// 1.005 is where a binary double and the decimal digits part ways; whichever way the ledger rounds it, the
// row must show what the total counts.
TEST(LedgerCsv, AHalfCentRowShowsWhatTheTotalCounts)
{
    const std::string csv = LedgerCsv(Loaded(Rows({"i", "A", "1.005", "e", "B", "1.005"})));
    auto amountOf = [&csv](const std::string& start) {
        const auto at = csv.find("\n" + start);
        EXPECT_NE(at, std::string::npos) << start;
        const auto from = at + 1 + start.size();
        return at == std::string::npos ? std::string() : csv.substr(from, csv.find('\r', from) - from);
    };
    EXPECT_EQ(amountOf("Income,A,"), amountOf("Total,Income,"));
    EXPECT_EQ(amountOf("Expense,B,"), amountOf("Total,Expenses,"));
    EXPECT_EQ(amountOf("Total,Balance,"), "0.00");
}

TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CsvField("plain text"), "plain text");
    EXPECT_EQ(CsvField(""), "");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");
}

TEST(Windows1252ToUtf8, MapsEveryByteRange)
{
    EXPECT_EQ(Windows1252ToUtf8("abc"), "abc");
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(Windows1252ToUtf8("\x9F"), "\xC5\xB8");      // Y with diaeresis
    EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");      // undefined: the C1 control of that number
    EXPECT_EQ(Windows1252ToUtf8("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
}

class ExportBudgetCsvTest : public ::testing::Test {
protected:
    test::TempFolder m_home;
};

TEST_F(ExportBudgetCsvTest, ReadsAPathOrABareNameInTheHomeFolder)
{
    test::WriteBytes(m_home.file("fenwix.jan"), Rows({"i", "Pay", "10"}));
    const std::string expected = kCsvHeader + "Income,Pay,10.00\r\n"
                                              "Total,Income,10.00\r\nTotal,Expenses,0.00\r\nTotal,Balance,10.00\r\n";
    for (const std::string& file : {m_home.file("fenwix.jan"), std::string("fenwix.jan")}) {
        const CsvExport out = ExportBudgetCsv(file, m_home.home());
        EXPECT_EQ(out.exitCode, 0) << file;
        EXPECT_EQ(out.error, "") << file;
        EXPECT_EQ(out.csv, expected) << file;
    }
}

TEST_F(ExportBudgetCsvTest, AMissingFileIsNamedAndNeverMade)
{
    // The program would make a month's budget from the default one; an export must not.
    test::WriteBytes(m_home.file("fenwix.dat"), kHeaders);
    const CsvExport out = ExportBudgetCsv("fenwix.feb", m_home.home());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.csv, "");
    std::string folder = m_home.home();
    folder.pop_back();
    EXPECT_EQ(out.error, "The budget file \"fenwix.feb\" was not found in the folder \"" + folder + "\".\n");
    EXPECT_FALSE(std::filesystem::exists(m_home.file("fenwix.feb")));
    // With no home folder known the bare name was looked for in the current folder, and the message says which.
    const CsvExport here = ExportBudgetCsv("fenwix.feb", "");
    EXPECT_EQ(here.error, "The budget file \"fenwix.feb\" was not found in the folder \"" +
                              std::filesystem::current_path().string() + "\".\n");
}

TEST_F(ExportBudgetCsvTest, ADamagedFileGivesTheLoadersMessage)
{
    const std::string path = m_home.file("fenwix.mar");
    test::WriteBytes(path, Rows({"i", "Pay"}));
    const std::string before = test::ReadAll(path);
    const CsvExport out = ExportBudgetCsv(path, "");
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.csv, "");
    EXPECT_EQ(out.error, "The budget file \"" + path +
                             "\" is damaged.\n"
                             "The last row of the budget file lacks lines and was left out.\n");
    EXPECT_EQ(test::ReadAll(path), before);
}

// A link at the name is no missing file: it is named as what it is.
TEST_F(ExportBudgetCsvTest, ALinkToNothingIsNamedNotMissing)
{
    std::filesystem::create_symlink(m_home.file("gone.feb"), m_home.file("fenwix.feb"));
    const CsvExport out = ExportBudgetCsv("fenwix.feb", m_home.home());
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_EQ(out.csv, "");
    EXPECT_EQ(out.error, "The budget file \"" + m_home.file("fenwix.feb") + "\" is a link to \"" +
                             m_home.file("gone.feb") + "\", which leads to no file, so nothing was read from it.\n");
}

// A file whose only fault is its amounts is written as every view counts it, the amounts named on standard error.
struct CountedCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;  // after the header, before the totals
    std::string totals;
    std::string names;  // in the message
};

class CountedAmountsTest : public ExportBudgetCsvTest, public ::testing::WithParamInterface<CountedCase> {};

TEST_P(CountedAmountsTest, WrittenAsCountedAndNamed)
{
    const CountedCase& c = GetParam();
    const std::string path = m_home.file("fenwix.jul");
    test::WriteBytes(path, c.bytes);
    const CsvExport out = ExportBudgetCsv(path, "");
    EXPECT_EQ(out.exitCode, 0) << out.error;
    std::string expected = kCsvHeader;
    for (const std::string& record : c.records)
        expected += record + "\r\n";
    EXPECT_EQ(out.csv, expected + c.totals);
    EXPECT_EQ(out.error.rfind("The budget file \"" + path + "\" is damaged.\n", 0), 0u) << out.error;
    EXPECT_NE(out.error.find(c.names), std::string::npos) << out.error;
    EXPECT_EQ(out.error.back(), '\n');
    EXPECT_EQ(test::ReadAll(path), c.bytes) << "the file stays as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CountedAmountsTest,
    ::testing::Values(
        CountedCase{
            "beyond_the_limit",
            Rows({"i", "Lottery", "100000000000", "e", "Debt", "-100000000000"}),
            {"Income,Lottery,99999999999.99", "Expense,Debt,-99999999999.99"},
            "Total,Income,99999999999.99\r\nTotal,Expenses,-99999999999.99\r\nTotal,Balance,199999999999.98\r\n",
            "\"Lottery\" at line 9 is beyond 99,999,999,999.99"},
        CountedCase{"hand_edited",
                    test::Fixture("hand_edited.jan"),
                    {"Income,Pay,2000.00", "Expense,Food,12.00", "Expense,Books,1.00", "Expense,Rent,1.00",
                     "Expense,Bus,12.00", "Expense,Phone,1.20", "Expense,Gifts,0.00", "Expense,Gas,45.50"},
                    "Total,Income,2000.00\r\nTotal,Expenses,72.70\r\nTotal,Balance,1927.30\r\n",
                    "The amount \"1e3\" of \"Books\" at line 15 is not a plain amount; it counts as 1.00.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportBudgetCsvTest, AFolderIsRefused)
{
    const CsvExport out = ExportBudgetCsv(m_home.home(), "");
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_NE(out.error.find("not a file"), std::string::npos) << out.error;
}

}  // namespace
}  // namespace klunk
