/*
 * Checks how a month's debits are taken off the budget sheet. Payee rules read from text name the
 * item for a transaction, PlanSpending gathers the sums and the reasons for what it leaves out
 * without touching the sheet, and ApplySpending then writes the plan into it. The keys of counted
 * transactions come back from the plan and are handed to the next one, which keeps a statement
 * read twice from being counted twice.
 */
#include "statements/spending.h"

#include "budgetfiles/budget_loader.h"
#include "statements/statement_reader.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

const std::string kData = KLUNK_STATEMENTS_DATA;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. The totals are
// computed here so that a test can compare them before and after spending.
Ledger MarchSheet()
{
    Ledger sheet;
    EXPECT_EQ(LoadBudgetFile(kData + "/spnd.mar", sheet).outcome, LoadOutcome::Loaded);
    RecomputeTotals(sheet);
    return sheet;
}

// Takes the cents as a positive sum and stores them negative, as a debit of March 2026.
Transaction Debit(int day, long long cents, std::string payee, std::string id = {})
{
    return Transaction{CalendarDate{2026, 3, day}, -cents, std::move(payee), std::move(id)};
}

struct MatchCase {
    const char* payee;
    const char* item;  // nullptr: no rule
};

class PayeeRules : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PayeeRules, MatchAPartOfThePayeeWithoutCaseLongestFirst)
{
    // Eight lines give three rules: the comment, the line without an arrow and the two with an
    // empty side are dropped. The literal is split after \xC3\x9C because B and E are hex digits
    // and would be read as part of the escape.
    const auto rules = ReadPayeeRules("# comment => not a rule\n"
                                      "shell => Fuel\n"
                                      "Shell Fuel Main => Fuel station # the longer one\n"
                                      "\xC3\x9C"
                                      "BER => Rides\n"
                                      "broken line without arrow\n"
                                      " => nothing\n"
                                      "SHOP =>\n");
    ASSERT_EQ(rules.size(), 3u);
    const PayeeRule* rule = MatchPayeeRule(rules, GetParam().payee);
    if (!GetParam().item)
        EXPECT_EQ(rule, nullptr) << GetParam().payee;
    else
        EXPECT_EQ(rule ? rule->item : "(none)", GetParam().item) << GetParam().payee;
}

// "SHELL FUEL MAIN ST" contains two of the payees, and the longer one wins although it is listed
// second. "eggshell" shows that a match may start inside a word, and the small \xC3\xBC that case
// is ignored beyond ASCII too.
INSTANTIATE_TEST_SUITE_P(Cases, PayeeRules,
                         ::testing::Values(MatchCase{"SHELL 123", "Fuel"},
                                           MatchCase{"SHELL FUEL MAIN ST", "Fuel station"},
                                           MatchCase{"eggshell paints", "Fuel"},
                                           MatchCase{"\xC3\xBC\x62\x65r trip", "Rides"}, MatchCase{"SHOP", nullptr},
                                           MatchCase{"comment", nullptr}));

TEST(LearnedRule, DropsTheShopNumberAndReadsBackAsTheSameRule)
{
    const PayeeRule rule = LearnedRule("CORNER GROCERY 4411", "Groceries");
    EXPECT_EQ(RuleLine(rule), "CORNER GROCERY => Groceries\n");
    const auto rules = ReadPayeeRules(RulesFileHeader() + RuleLine(rule));
    // A single rule also shows that the header of the rules file is not read as one.
    ASSERT_EQ(rules.size(), 1u);
    // The learned rule lacks the number 4411, which is why another shop's 5120 matches as well.
    EXPECT_EQ(MatchPayeeRule(rules, "Corner Grocery 5120")->item, "Groceries");
    // Text the file would read otherwise stays out of a learned payee.
    EXPECT_EQ(LearnedRule("A#B => C 12", "X").payee, "A B    C");
    // A payee of digits alone is kept, since dropping them would leave an empty payee, and a line
    // with an empty payee is no rule.
    EXPECT_EQ(LearnedRule("4411", "X").payee, "4411");
}

TEST(SpendingPlan, CountsTheMonthsDebitsByRuleAndLeavesTheRestOut)
{
    const Ledger sheet = MarchSheet();
    const auto rules = ReadPayeeRules("CORNER GROCERY => Groceries\nshell => Fuel\nstreaming => Subscriptions\n");
    const std::vector<Transaction> statement = {
        Debit(3, 1250, "CORNER GROCERY 4411"),
        Debit(10, 4000, "SHELL FUEL MAIN ST"),
        Debit(11, 16000, "Shell"),                                // overspending goes below zero
        Transaction{{2026, 3, 15}, 150000, "PAYROLL", {}},        // money coming in
        Transaction{{2026, 4, 1}, -70000, "LANDLORD", {}},        // another month
        Transaction{{2025, 3, 1}, -70000, "CORNER GROCERY", {}},  // another year
        Debit(31, 999, "STREAMING CO"),                           // a rule naming an item the sheet lacks
        Debit(20, 5000, "PET SHOP"),                              // no rule
    };
    // All eight transactions are accounted for: 3 counted, 1 coming in, 2 of other months and 2
    // left out. The one from 2025 has a matching payee and month, so only the year keeps it out.
    const SpendingPlan plan = PlanSpending(sheet, 3, 2026, statement, rules, {});
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.items.size(), 2u);
    EXPECT_EQ(plan.items[0].name, "Groceries");
    EXPECT_EQ(plan.items[0].leftBefore, 40000);
    // 400.00 less 12.50 leaves 387.50.
    EXPECT_EQ(plan.items[0].leftAfter(), 38750);
    EXPECT_EQ(plan.items[1].name, "Fuel");
    // The two Fuel debits are added up, 40.00 + 160.00 = 200.00, against 120.00 that was left.
    EXPECT_EQ(plan.items[1].spent, 20000);
    EXPECT_EQ(plan.items[1].leftAfter(), -8000);
    EXPECT_EQ(plan.counted, 3);
    EXPECT_EQ(plan.notDebit, 1);
    EXPECT_EQ(plan.otherMonth, 2);
    ASSERT_EQ(plan.leftOut.size(), 2u);
    EXPECT_EQ(LeftOutText(plan.leftOut[0]), "2026-03-31  STREAMING CO, 9.99: the sheet has no item \"Subscriptions\"");
    EXPECT_EQ(LeftOutText(plan.leftOut[1]), "2026-03-20  PET SHOP, 50.00: no rule");

    // Works on a copy, so the untouched sheet is still there to compare the total with.
    Ledger changed = sheet;
    ApplySpending(changed, plan);
    EXPECT_EQ(changed.Items[3].Amount, FixWidth("  387.50", kAmountWidth));
    EXPECT_EQ(changed.Items[4].Amount, FixWidth("  -80.00", kAmountWidth));
    // The total falls by what was spent on both items, 12.50 + 200.00.
    EXPECT_DOUBLE_EQ(changed.ExpenseTotal, sheet.ExpenseTotal - 212.50);
}

TEST(SpendingPlan, TheSameStatementTwiceCountsOnce)
{
    const Ledger sheet = MarchSheet();
    const auto rules = ReadPayeeRules("CORNER GROCERY => Groceries\n");
    // The CSV file has no transaction ids and the OFX file has them, so both ways of recognising a
    // transaction are covered. The CSV also holds two equal lines that must both count the first
    // time.
    for (const char* file : {"english_debit_credit.csv", "march_v1.ofx"}) {
        const StatementRead read = ReadStatementFile(kData + "/" + file, file);
        ASSERT_EQ(read.error, "");
        const SpendingPlan first = PlanSpending(sheet, 3, 2026, read.transactions, rules, {});
        EXPECT_GT(first.counted, 0) << file;
        // The keys go through the text of the record, a header and one key a line, so its reading
        // is tested along with the plan.
        const std::set<std::string> taken = ReadTakenRecord(TakenRecordHeader("spnd.mar") + [&] {
            std::string lines;
            for (const std::string& key : first.newTaken)
                lines += key + "\n";
            return lines;
        }());
        const SpendingPlan second = PlanSpending(sheet, 3, 2026, read.transactions, rules, taken);
        EXPECT_EQ(second.counted, 0) << file;
        EXPECT_EQ(second.alreadyCounted, first.counted) << file;
        EXPECT_TRUE(second.items.empty()) << file;
    }
}

TEST(SpendingPlan, AnOverlappingStatementTakesOnlyWhatIsNewAndKeepsEqualLinesApart)
{
    const Ledger sheet = MarchSheet();
    const auto rules = ReadPayeeRules("GROCERY => Groceries\n");
    // Two equal purchases on one day are two purchases; the second statement repeats the first's days.
    const std::vector<Transaction> first = {Debit(2, 1000, "GROCERY"), Debit(2, 1000, "GROCERY")};
    // Two of the three equal purchases are already taken, so one of 10.00 and the one of 5.00 are
    // new: 1500 cents.
    const std::vector<Transaction> second = {Debit(2, 1000, "GROCERY"), Debit(2, 1000, "GROCERY"),
                                             Debit(2, 1000, "GROCERY"), Debit(9, 500, "GROCERY")};
    const SpendingPlan a = PlanSpending(sheet, 3, 2026, first, rules, {});
    EXPECT_EQ(a.counted, 2);
    // Equal purchases need different keys, because a set would fold two equal ones into one.
    const std::set<std::string> taken(a.newTaken.begin(), a.newTaken.end());
    const SpendingPlan b = PlanSpending(sheet, 3, 2026, second, rules, taken);
    EXPECT_EQ(b.alreadyCounted, 2);
    EXPECT_EQ(b.counted, 2);
    ASSERT_EQ(b.items.size(), 1u);
    EXPECT_EQ(b.items[0].spent, 1500);
}

TEST(SpendingPlan, ItemNamesAreFoundAsChangeAnAmountFindsThem)
{
    Ledger sheet = MarchSheet();
    sheet.Items[6].setName("Caf\xE9");  // Windows-1252 in the sheet
    EXPECT_EQ(FindExpenseRow(sheet, "Caf\xC3\xA9"), 6);
    // Item names are compared with case, unlike the payees of rules.
    EXPECT_EQ(FindExpenseRow(sheet, "groceries"), -1);
    EXPECT_EQ(FindExpenseRow(sheet, "Wages"), -1);  // an income item is not spent on
    EXPECT_EQ(FindExpenseRow(sheet, "Groceries"), 3);
    EXPECT_EQ(FindExpenseRow(sheet, "\xE2\x98\x83"), -1);  // no place in Windows-1252
}

TEST(SpendingPlan, ALeftFigureBeyondTheLimitIsRefused)
{
    const Ledger sheet = MarchSheet();
    const auto rules = ReadPayeeRules("BIG => Rent\n");
    // Each debit is exactly the largest amount a statement may hold; it is their sum that takes
    // the left figure beyond the limit.
    const std::vector<Transaction> statement = {Debit(1, 9'999'999'999'999, "BIG"), Debit(2, 9'999'999'999'999, "BIG")};
    EXPECT_NE(PlanSpending(sheet, 3, 2026, statement, rules, {}).error, "");
}

TEST(SpendingSummary, ShowsEachItemAndTheLeftOutLines)
{
    const Ledger sheet = MarchSheet();
    const auto rules = ReadPayeeRules("GROCERY => Groceries\n");
    const SpendingPlan plan =
        PlanSpending(sheet, 3, 2026, {Debit(2, 123456, "GROCERY"), Debit(3, 100, "KIOSK")}, rules, {});
    // The lines are compared to the blank, so a changed column width shows up here. 400.00 less
    // 1,234.56 gives -834.56. The last two literals have no comma between them and form one line.
    const std::vector<std::string> expected = {"Item                        Left before         Spent    Left after",
                                               "Groceries                        400.00      1,234.56       -834.56",
                                               "Left out:", "  2026-03-03  KIOSK, 1.00: no rule",
                                               "1 transaction counted, 0 already counted, 1 without an item, 0 of "
                                               "other months and 0 money coming in left out."};
    EXPECT_EQ(SpendingSummary(plan), expected);
}

}  // namespace
}  // namespace klunk
