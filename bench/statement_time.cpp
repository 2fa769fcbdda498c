// Reads and matches a 10,000-transaction statement of each format the way the program does: the statement read
// in a child (the program's own reading mode), its answer checked, then matched to a sheet's items by the rules.
// Usage: statement_time KLUNK_PROGRAM [runs]   Prints min / median / max milliseconds per format.
#include "ledger/editing_rules.h"
#include "statements/spending.h"
#include "statements/statement_child.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kTransactions = 10'000;
// Rows take these in turn by i % 8, so the length and that 8 must agree. The last payee contains
// none of the patterns in main's rules, which leaves one row in eight without a rule.
const char* const kPayees[] = {"CORNER GROCERY 4411", "SHELL FUEL MAIN ST", "CITY RENTALS", "STREAMING CO",
                               "CAFE CENTRAL",        "PET SHOP 12",        "PHARMACY 7",   "BAKERY ROSE"};

// A debit between 1.00 and 900.99, with `mark` as the decimal sign. The cents get a leading zero
// by hand: i = 73 gives 2801 cents and so "-28.01". As 37 and 90000 share no factor, no two rows
// of a statement have the same amount.
std::string Amount(int i, char mark)
{
    const int cents = 100 + (i * 37) % 90000;
    std::string text =
        "-" + std::to_string(cents / 100) + mark + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
    return text;
}

// Runs from 1 to 28 and starts over, so i = 27 gives 28 and i = 28 gives 1. The dates of a
// statement are therefore not in ascending order.
int Day(int i)
{
    return 1 + i % 28;
}

// Binary mode keeps the line ends as they were built, \r\n or \n. The temporary stream closes at
// the end of the statement, so the file is complete before a child opens it.
void Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Writes the same transactions four times, so the formats differ in syntax and not in content. The
// month and year, March 2026, are fixed in every row and must agree with the ones main passes to
// PlanSpending.
void MakeStatements(const std::filesystem::path& folder)
{
    // The \xE4 is a single Windows-1252 byte, so this file is not valid UTF-8.
    std::string csv = "Buchungstag;Empf\xE4nger;Verwendungszweck;Betrag (EUR)\r\n";
    std::string qif = "!Type:Bank\n";
    // The SGML form leaves its value elements unclosed, while the XML form below closes each one.
    // Both headers end inside an open BANKTRANLIST, which the text added after the loop closes.
    std::string ofx1 = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                       "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>"
                       "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20260331"
                       "<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0"
                       "<SEVERITY>INFO</STATUS><STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>1<ACCTID>2"
                       "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20260301<DTEND>20260331\r\n";
    std::string ofx2 = "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" "
                       "OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE>"
                       "<SEVERITY>INFO</SEVERITY></STATUS><DTSERVER>20260331</DTSERVER><LANGUAGE>ENG</LANGUAGE>"
                       "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE>"
                       "<SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>EUR</CURDEF><BANKACCTFROM><BANKID>1</BANKID>"
                       "<ACCTID>2</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST>"
                       "<DTSTART>20260301</DTSTART><DTEND>20260331</DTEND>\n";
    char buffer[512];
    for (int i = 0; i < kTransactions; ++i) {
        const char* payee = kPayees[i % 8];
        std::snprintf(buffer, sizeof buffer, "%02d.03.2026;%s;Karte %d;%s\r\n", Day(i), payee, i,
                      Amount(i, ',').c_str());
        csv += buffer;
        // In QIF the caret on a line of its own ends a record.
        std::snprintf(buffer, sizeof buffer, "D3/%d'26\nT%s\nP%s\n^\n", Day(i), Amount(i, '.').c_str(), payee);
        qif += buffer;
        // The row number in FITID gives each transaction an identifier of its own.
        std::snprintf(buffer, sizeof buffer,
                      "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>202603%02d<TRNAMT>%s<FITID>F%d<NAME>%s</STMTTRN>\r\n", Day(i),
                      Amount(i, '.').c_str(), i, payee);
        ofx1 += buffer;
        std::snprintf(buffer, sizeof buffer,
                      "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>202603%02d</DTPOSTED><TRNAMT>%s</TRNAMT>"
                      "<FITID>F%d</FITID><NAME>%s</NAME></STMTTRN>\n",
                      Day(i), Amount(i, '.').c_str(), i, payee);
        ofx2 += buffer;
    }
    ofx1 += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    ofx2 += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    Write(folder / "statement.csv", csv);
    Write(folder / "statement.qif", qif);
    Write(folder / "statement-v1.ofx", ofx1);
    Write(folder / "statement-v2.ofx", ofx2);
}

// The items go into rows 2 to 8 and the void row into 9. Their names must match the right-hand
// sides of main's rules. The totals are computed last, once all rows are in place.
klunk::Ledger Sheet()
{
    klunk::Ledger sheet;
    klunk::StartNewBudget(sheet, "March", "03-01-2026");
    const char* items[] = {"Groceries", "Fuel", "Rent", "Subscriptions", "Eating out", "Pets", "Health"};
    int row = 2;
    for (const char* item : items)
        klunk::SetItemRow(sheet.Items[std::size_t(row++)], 'e', item, "100000.00");
    klunk::SetVoidRow(sheet.Items[std::size_t(row)], 'f');
    klunk::RecomputeTotals(sheet);
    return sheet;
}
}  // namespace

// Exits with 2 when the program's path is missing, 1 when any read reported an error, and 0
// otherwise.
int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: statement_time KLUNK_PROGRAM [runs]\n", stderr);
        return 2;
    }
    klunk::SetStatementReaderProgram(argv[1]);
    // At least one run, even for 0 or text that is no number, because front(), back() and the
    // median below need a non-empty list.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const auto folder = std::filesystem::temp_directory_path() / "klunk-statement-bench";
    std::filesystem::create_directories(folder);
    MakeStatements(folder);
    const klunk::Ledger sheet = Sheet();
    const auto rules = klunk::ReadPayeeRules("grocery => Groceries\nshell => Fuel\nrentals => Rent\n"
                                             "streaming => Subscriptions\ncafe => Eating out\npet shop => Pets\n"
                                             "pharmacy => Health\n");
    int status = 0;
    for (const char* name : {"statement.csv", "statement.qif", "statement-v1.ofx", "statement-v2.ofx"}) {
        std::vector<double> ms;
        std::size_t counted = 0;
        for (int r = 0; r < runs; ++r) {
            // The time covers the child's whole reading and the matching; building the files, the
            // sheet and the rules stays outside it.
            const auto start = std::chrono::steady_clock::now();
            const klunk::StatementRead read = klunk::ReadStatementInChild((folder / name).string(), name);
            const klunk::SpendingPlan plan = klunk::PlanSpending(sheet, 3, 2026, read.transactions, rules, {});
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            counted = std::size_t(plan.counted);
            // Tested after the clock is read, so printing the message is not timed. The remaining
            // runs and formats still go ahead.
            if (!read.error.empty()) {
                std::fprintf(stderr, "%s: %s\n", name, read.error.c_str());
                status = 1;
            }
        }
        // Sorted so that the ends are the extremes. Seven runs take index 3 as the median; an even
        // number takes the upper of the middle two, index 2 of four.
        std::sort(ms.begin(), ms.end());
        std::printf("%-18s %5zu counted   min %6.1f ms   median %6.1f ms   max %6.1f ms\n", name, counted, ms.front(),
                    ms[ms.size() / 2], ms.back());
    }
    // The variable only has to be set; even an empty value keeps the statements.
    if (!std::getenv("KLUNK_BENCH_KEEP"))
        std::filesystem::remove_all(folder);
    return status;
}
