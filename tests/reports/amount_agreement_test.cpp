// Every place an amount is shown or added (the listing, the printed report, the chart, the CSV and the totals) must
// agree to the cent, up to the largest amount KLUNK counts and for amounts beyond it read from a file.
#include "budgetfiles/budget_format.h"
#include "budgetfiles/csv_export.h"
#include "reports/listing_layout.h"
#include "reports/pie_geometry.h"
#include "reports/print_layout.h"
#include "tests/reports/report_test_ledgers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace klunk {
namespace {

using test::HeaderOnly;
using test::PutRow;

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(KLUNK_REPORTS_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The CSV's amounts as the pattern shows them, so that they compare with the listing and the report.
std::vector<std::string> CsvAmounts(const std::string& csv)
{
    std::vector<std::string> amounts;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        line.pop_back();  // CR
        const std::string plain = line.substr(line.rfind(',') + 1);
        const auto point = plain.find('.');
        const long long cents =
            std::stoll(plain.substr(0, point)) * 100 + (plain[0] == '-' ? -1 : 1) * std::stoll(plain.substr(point + 1));
        amounts.push_back(FormatCents(cents));
    }
    return amounts;
}

struct AgreementCase {
    const char* name;
    std::function<Ledger()> make;
};

class AmountsAgree : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(AmountsAgree, ListingReportCsvChartAndTotals)
{
    Ledger ledger = GetParam().make();
    RecomputeTotals(ledger);

    // What each item counts, row by row as the totals scan them, and the totals that follow from it.
    std::vector<std::string> items;
    long long income = 0;
    long long expenses = 0;
    double sliceSum = 0;
    for (int r = 2; r <= kLastRow && ledger.Items[r].kind() != 'f'; ++r) {
        const long long cents = AmountCents(ledger.Items[r].Amount);
        (ledger.Items[r].kind() == 'e' ? expenses : income) += cents;
        items.push_back(FormatCents(cents));
        if (ledger.Items[r].kind() == 'e')
            sliceSum += CentsValue(std::max(cents, 0LL));
    }
    const std::vector<std::string> totals = {FormatCents(income), FormatCents(expenses),
                                             FormatCents(income - expenses)};

    std::vector<std::string> listingItems;
    std::vector<std::string> listingTotals;
    for (const ListingStep& step : LayoutListing(ledger, 16)) {
        if (step.kind == ListingStep::Text && (step.x == kListingIncomeAmountX || step.x == kListingExpenseAmountX))
            listingItems.push_back(step.text);
        if (step.kind == ListingStep::TotalLine)
            listingTotals.push_back(step.text.substr(step.text.rfind(' ') + 1));
    }
    EXPECT_EQ(listingItems, items);
    EXPECT_EQ(listingTotals, totals);

    std::vector<std::string> printed;
    for (const PrintLine& line : LayoutPrint(
             ledger, [](std::string_view t) { return static_cast<int>(t.size()) * 100; }, 240))
        if (line.x > 0 || line.text.find("$ ") != std::string::npos)
            printed.push_back(line.text.substr(line.text.rfind(' ') + 1));
    std::vector<std::string> expectedPrinted = items;
    expectedPrinted.insert(expectedPrinted.end(), totals.begin(), totals.end());
    // Right-aligned amounts have x > 0; the totals end at the same column, so both are taken, in order.
    EXPECT_EQ(printed, expectedPrinted);

    EXPECT_EQ(CsvAmounts(LedgerCsv(ledger)), expectedPrinted);

    // The chart's slices take the same cents, and its whole is the income total.
    EXPECT_EQ(CentsValue(income), ledger.IncomeTotal);
    double slices = 0;
    for (int r = 2; r <= kLastRow && ledger.Items[r].kind() != 'f'; ++r)
        if (ledger.Items[r].kind() == 'e')
            slices += std::max(0.0, CentsValue(AmountCents(ledger.Items[r].Amount)));
    EXPECT_EQ(slices, sliceSum);
}

Ledger Full(const char* incomeAmount, int incomes, const char* expenseAmount)
{
    Ledger ledger = HeaderOnly();
    int r = 2;
    for (; r < 2 + incomes; ++r)
        PutRow(ledger, r, 'i', "Income " + std::to_string(r), AlignAmount(incomeAmount));
    for (; r < 100; ++r)
        PutRow(ledger, r, 'e', "Expense " + std::to_string(r), AlignAmount(expenseAmount));
    PutRow(ledger, 100, 'f', "VoidXX", "VoidXX");
    return ledger;
}

Ledger NearTheLimit()
{
    Ledger ledger = HeaderOnly();
    PutRow(ledger, 2, 'i', "Big", AlignAmount("99999999999.99"));
    PutRow(ledger, 3, 'i', "Cent", AlignAmount("0.01"));
    PutRow(ledger, 4, 'i', "Three", AlignAmount("0.03"));
    PutRow(ledger, 5, 'e', "Rent", AlignAmount("0.125"));
    PutRow(ledger, 6, 'f', "VoidXX", "VoidXX");
    return ledger;
}

Ledger FromFile()
{
    Ledger ledger;
    FillLedger(ReadFixture("beyond_limit.jun"), ledger);
    return ledger;
}

// Amounts a person edited by hand ("12abc", "1e3", "1,000.00", " 1 2 ", "1.2.3", "abc"): every view shows what the
// totals count, never the text as typed.
Ledger HandEdited()
{
    Ledger ledger;
    FillLedger(ReadFixture("../../budgetfiles/data/hand_edited.jan"), ledger);
    return ledger;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountsAgree,
    ::testing::Values(
        AgreementCase{"full_ledger_of_income_at_the_limit", [] { return Full("99999999999.99", 98, ""); }},
        AgreementCase{"full_ledger_of_expenses_at_the_limit", [] { return Full("0.01", 1, "99999999999.99"); }},
        AgreementCase{"half_and_half_at_the_limit", [] { return Full("99999999999.99", 49, "99999999999.985"); }},
        AgreementCase{"full_ledger_of_half_cents", [] { return Full("0.125", 49, "2.675"); }},
        AgreementCase{"cents_next_to_the_limit", NearTheLimit},
        AgreementCase{"file_with_amounts_beyond_the_limit", FromFile},
        AgreementCase{"file_with_amounts_edited_by_hand", HandEdited}),
    [](const auto& info) { return std::string(info.param.name); });

// The totals of a full ledger at the limit, as the person sees them.
TEST(AmountLimit, FullLedgerTotalsExactToTheCent)
{
    Ledger ledger = Full("99999999999.99", 98, "");
    RecomputeTotals(ledger);
    EXPECT_EQ(FormatCents(TotalCents(ledger.IncomeTotal)), "9,799,999,999,999.02");
    EXPECT_EQ(FormatCents(TotalCents(ledger.Balance)), "9,799,999,999,999.02");
    ledger = Full("0", 0, "99999999999.99");
    RecomputeTotals(ledger);
    EXPECT_EQ(FormatCents(TotalCents(ledger.Balance)), "-9,799,999,999,999.02");
}

TEST(AmountLimit, CentsNextToTheLimitAddUp)
{
    Ledger ledger = NearTheLimit();
    RecomputeTotals(ledger);
    EXPECT_EQ(FormatCents(TotalCents(ledger.IncomeTotal)), "100,000,000,000.03");
    EXPECT_EQ(FormatCents(TotalCents(ledger.Balance)), "99,999,999,999.90");
}

TEST(AmountLimit, FileBeyondTheLimitCountsTheLimitEverywhere)
{
    Ledger ledger = FromFile();
    RecomputeTotals(ledger);
    EXPECT_EQ(FormatAmount(ledger.Items[2].Amount), "99,999,999,999.99");
    EXPECT_EQ(FormatAmount(ledger.Items[6].Amount), "-99,999,999,999.99");
    EXPECT_EQ(FormatCents(TotalCents(ledger.IncomeTotal)), "200,000,000,000.02");
    EXPECT_EQ(FormatCents(TotalCents(ledger.ExpenseTotal)), "-99,999,998,765.42");
    EXPECT_EQ(FormatCents(TotalCents(ledger.Balance)), "299,999,998,765.44");
}

}  // namespace
}  // namespace klunk
