/*
 * Checks the rules that edit a budget held as a table of rows: starting a budget, entering lists,
 * then adding, finding, changing and removing items. The helpers build the ledger in memory,
 * either finished with an "f" row or freshly entered and closed by an "n" row, and the tests then
 * edit it and compare row kinds, padded fields or totals. EnterList and LoadedBudget recompute the
 * totals themselves; a test that edits afterwards calls RecomputeTotals before it reads a total.
 */
#include "ledger/editing_rules.h"

#include "tests/ledger/ledger_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace klunk {
namespace {

// Text as a person types it, without padding; SetItemRow turns it into the 25-character fields the
// expectations show.
struct Item {
    std::string name;
    std::string amount;
};

// Runs an entered list the way the window code does: one item per row while it fits, then the closing row.
// Returns the row of the closing row.
int EnterList(Ledger& ledger, int row, char kind, char closing, const std::vector<Item>& items)
{
    for (const Item& item : items) {
        // Stops at row 100, so the closing row below still lands inside the table: 120 items from
        // row 2 fill rows 2 to 99 and leave `row` at 100.
        if (!CanHoldItemAt(row))
            break;
        SetItemRow(ledger.Items[row], kind, item.name, item.amount);
        ++row;
    }
    // Overwrites whatever stood in this row and leaves the rows below it as they were, so a
    // shorter list can have old items after its closing row.
    SetVoidRow(ledger.Items[row], closing);
    RecomputeTotals(ledger);
    return row;
}

// Names count from 0 and each amount is 1, so a total equals the number of items: Numbered("in",
// 3) gives in0, in1 and in2 with a total of 3.
std::vector<Item> Numbered(const std::string& prefix, int count)
{
    std::vector<Item> items;
    for (int i = 0; i < count; ++i)
        items.push_back({prefix + std::to_string(i), "1"});
    return items;
}

// The kinds of rows 0 to `last`, as one string, for compact expectations.
std::string Kinds(const Ledger& ledger, int last)
{
    // The character at position r stands for row r and a cleared row shows as a blank, so "hhn   "
    // says that rows 3 to 5 are empty.
    std::string kinds;
    for (int r = 0; r <= last; ++r)
        kinds += ledger.Items[r].kind();
    return kinds;
}

// Builds a finished budget: two headers, incomes, expenses and the end row, with no "n" row
// between the lists. Nothing here checks the room, so incomes and expenses together must stay
// within 98 for the end row to fit in row 100.
Ledger LoadedBudget(const std::vector<Item>& incomes, const std::vector<Item>& expenses)
{
    Ledger ledger;
    StartNewBudget(ledger, "May", "05-01-1996");
    int row = 2;
    for (const Item& item : incomes)
        SetItemRow(ledger.Items[row++], 'i', item.name, item.amount);
    for (const Item& item : expenses)
        SetItemRow(ledger.Items[row++], 'e', item.name, item.amount);
    SetVoidRow(ledger.Items[row], 'f');
    RecomputeTotals(ledger);
    return ledger;
}

TEST(NewBudget, ErasesEarlierItemsAndWritesHeaders)
{
    // Six incomes and five expenses fill rows 2 to 12, with the end row in 13. The later check up
    // to row 14 therefore covers every row the old budget used.
    Ledger ledger = LoadedBudget(Numbered("old", 6), Numbered("oldexp", 5));
    StartNewBudget(ledger, "March", "03-07-1996");
    EXPECT_EQ(ledger.Items[0].ItemName, "Budget for March         ");
    EXPECT_EQ(ledger.Items[0].Amount, "0" + std::string(24, ' '));
    EXPECT_EQ(ledger.Items[1].ItemName, "03-07-1996               ");
    EXPECT_EQ(Kinds(ledger, 2), "hh ");

    const int closing = EnterList(ledger, 2, 'i', 'n', {{"Pay", "1000"}, {"Gift", "50.5"}, {"Tips", ""}});
    EXPECT_EQ(closing, 5);
    EXPECT_EQ(Kinds(ledger, 14), "hhiiin         ");
    EXPECT_EQ(ledger.Items[4].Amount, std::string(25, ' '));  // an amount left blank counts 0
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 1050.5);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 0);  // no end row yet: the old expenses count nowhere
    // The expense list starts on the "n" row itself, not after it, so the first expense will
    // replace that row.
    EXPECT_EQ(ExpenseListStart(ledger), 5);
    EXPECT_EQ(EndRow(ledger), -1);
}

TEST(NewBudget, EscAtFirstNameLeavesOnlyTheNRow)
{
    Ledger ledger = LoadedBudget(Numbered("old", 3), {});
    StartNewBudget(ledger, "May", "05-01-1996");
    // With no items the closing row goes straight under the headers, which is why the returned row
    // is 2.
    EXPECT_EQ(EnterList(ledger, 2, 'i', 'n', {}), 2);
    EXPECT_EQ(Kinds(ledger, 5), "hhn   ");
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 0);
}

TEST(ExpenseList, FollowsANewBudget)
{
    Ledger ledger;
    StartNewBudget(ledger, "May", "05-01-1996");
    EnterList(ledger, 2, 'i', 'n', Numbered("in", 3));
    // Three incomes put the "n" row in 5. Rent takes that row, Food row 6 and the end row 7; the
    // incomes add up to 3, so the balance is 3 - 499.99.
    const int closing = EnterList(ledger, ExpenseListStart(ledger), 'e', 'f', {{"Rent", "400"}, {"Food", "99.99"}});
    EXPECT_EQ(closing, 7);
    EXPECT_EQ(Kinds(ledger, 8), "hhiiieef ");
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 499.99);
    EXPECT_DOUBLE_EQ(ledger.Balance, -496.99);
}

TEST(ExpenseList, OnABudgetWithoutExpensesBeginsAtTheEndRow)
{
    Ledger ledger = LoadedBudget(Numbered("in", 2), {});
    // There is no "n" row in a finished budget, so the end row after the two incomes marks the
    // start.
    EXPECT_EQ(ExpenseListStart(ledger), 4);
    EnterList(ledger, ExpenseListStart(ledger), 'e', 'f', {{"Rent", "400"}});
    EXPECT_EQ(Kinds(ledger, 6), "hhiief ");
}

TEST(ExpenseList, ReplacesTheExpensesThatWereThere)
{
    Ledger ledger = LoadedBudget(Numbered("in", 1), Numbered("old", 4));
    // The old expenses stood in rows 3 to 6 with their end row in 7. The new list writes rows 3 to
    // 5, so the first end row is now 5 and what lies below it must not count.
    const int closing = EnterList(ledger, ExpenseListStart(ledger), 'e', 'f', {{"Rent", "400"}, {"Food", "100"}});
    EXPECT_EQ(closing, 5);
    EXPECT_EQ(ledger.Items[3].ItemName.substr(0, 4), "Rent");
    EXPECT_EQ(ledger.Items[4].ItemName.substr(0, 4), "Food");
    EXPECT_EQ(EndRow(ledger), 5);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 500);  // the two former expenses after the end row are gone
}

TEST(ListEntry, StopsWhereTheClosingRowStillFits)
{
    EXPECT_FALSE(CanHoldItemAt(1));
    EXPECT_TRUE(CanHoldItemAt(2));
    EXPECT_TRUE(CanHoldItemAt(99));
    EXPECT_FALSE(CanHoldItemAt(100));

    Ledger ledger;
    StartNewBudget(ledger, "May", "05-01-1996");
    EXPECT_EQ(EnterList(ledger, 2, 'i', 'n', Numbered("in", 120)), kLastRow);
    // Rows 2 to 99 hold 98 items of 1 each; the other 22 of the 120 are not entered.
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 98);
    // A full income list leaves the expense list only its end row.
    EXPECT_EQ(EnterList(ledger, ExpenseListStart(ledger), 'e', 'f', Numbered("ex", 3)), kLastRow);
    EXPECT_EQ(EndRow(ledger), kLastRow);
}

TEST(AddExpense, TakesTheEndRowsPlace)
{
    Ledger ledger = LoadedBudget(Numbered("in", 3), Numbered("ex", 4));
    // Three incomes and four expenses fill rows 2 to 8. The positions below depend on this, so the
    // test stops here if it fails.
    ASSERT_EQ(EndRow(ledger), 9);
    ASSERT_TRUE(AddExpenseRow(ledger, "Cinema", "12"));
    EXPECT_EQ(ledger.Items[9].Kind, "e");
    EXPECT_EQ(ledger.Items[9].ItemName.substr(0, 6), "Cinema");
    // A short amount is right-aligned in the first eight characters of its field: 12 gets six
    // blanks before it.
    EXPECT_EQ(ledger.Items[9].Amount.substr(0, 8), "      12");
    EXPECT_EQ(EndRow(ledger), 10);
    EXPECT_EQ(ledger.Items[10].ItemName, VoidName());
}

TEST(AddExpense, FirstExpenseOfABudgetWithoutExpenses)
{
    Ledger ledger = LoadedBudget(Numbered("in", 2), {});
    ASSERT_TRUE(AddExpenseRow(ledger, "Rent", "400"));
    // The end row was in 4; the expense took it and the end row moved to 5, where the recomputed
    // total stops.
    RecomputeTotals(ledger);
    EXPECT_EQ(Kinds(ledger, 5), "hhiief");
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 400);
}

TEST(AddExpense, OnANewBudgetTakesTheNRowsPlace)
{
    Ledger ledger;
    StartNewBudget(ledger, "May", "05-01-1996");
    EnterList(ledger, 2, 'i', 'n', Numbered("in", 2));
    ASSERT_TRUE(AddExpenseRow(ledger, "Rent", "400"));
    RecomputeTotals(ledger);
    EXPECT_EQ(Kinds(ledger, 6), "hhiief ");
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 400);
}

TEST(AddExpense, OnANewBudgetIgnoresAStrayEndRowInRow100)
{
    // A removal that found nothing writes an end row into row 100; the expense still follows the income list.
    Ledger ledger;
    StartNewBudget(ledger, "May", "05-01-1996");
    EnterList(ledger, 2, 'i', 'n', Numbered("in", 2));
    EXPECT_FALSE(RemoveItemByName(ledger, "Nothing"));
    ASSERT_TRUE(AddExpenseRow(ledger, "Rent", "400"));
    // The "n" row in 4 decides the place, not the end row in 100: the expense takes row 4 and a
    // new end row follows it.
    EXPECT_EQ(EndRow(ledger), 5);
}

TEST(AddExpense, KeepsExpensesThatFollowAStrayNRow)
{
    // An "n" row with items after it is not a new budget: the expense goes to the end row.
    Ledger ledger = LoadedBudget(Numbered("in", 1), Numbered("ex", 2));
    // Replaces ex0, so ex1 still stands in row 4 and the end row in 5. Taking the "n" row's place
    // and ending the budget after it would lose ex1.
    SetVoidRow(ledger.Items[3], 'n');
    ASSERT_TRUE(AddExpenseRow(ledger, "Rent", "400"));
    EXPECT_EQ(Kinds(ledger, 6), "hhine"
                                "ef");
}

TEST(AddExpense, RefusedWhenTheBudgetIsFull)
{
    Ledger ledger;
    StartNewBudget(ledger, "May", "05-01-1996");
    // 98 items reach row 99 and the end row sits in 100, so it has no row to move down to.
    EnterList(ledger, 2, 'i', 'f', Numbered("in", 98));
    const Ledger before = ledger;
    EXPECT_FALSE(CanAddExpense(ledger));
    EXPECT_FALSE(AddExpenseRow(ledger, "Rent", "400"));
    EXPECT_EQ(ledger.Items, before.Items);

    Ledger cleared;
    // A cleared table has neither an "n" nor an "f" row, so there is no place to put an expense.
    ClearItems(cleared);
    EXPECT_FALSE(CanAddExpense(cleared));
    EXPECT_FALSE(AddExpenseRow(cleared, "Rent", "400"));

    Ledger roomy;
    StartNewBudget(roomy, "May", "05-01-1996");
    // One item fewer leaves the end row in 99: an expense can take it and the end row still fits
    // in 100.
    EnterList(roomy, 2, 'i', 'f', Numbered("in", 97));
    EXPECT_TRUE(CanAddExpense(roomy));
}

TEST(FindItem, MatchesTheWholeNameExactly)
{
    // Rows 2 to 5 hold the four items and row 6 the end row. Rent is there twice, as an income in
    // 3 and an expense in 4.
    Ledger ledger = LoadedBudget({{"Salary", "900"}, {"Rent", "1"}}, {{"Rent", "2"}, {"Gas", "3"}});
    EXPECT_EQ(FindItemByName(ledger, "Rent"), 3);  // the one nearer the top
    EXPECT_EQ(FindItemByName(ledger, "rent"), -1);
    EXPECT_EQ(FindItemByName(ledger, "Ren"), -1);
    EXPECT_EQ(FindItemByName(ledger, " Rent"), -1);
    EXPECT_EQ(FindItemByName(ledger, "Budget for May"), -1);  // headers are never found
    EXPECT_EQ(FindItemByName(ledger, "VoidXX"), 6);           // what Esc gives finds the end row
}

// One case: its test name, the text typed so far, the kind of item wanted and the names expected,
// unpadded and in row order.
struct Completion {
    const char* name;
    std::string typed;
    char kind;
    std::vector<std::string> names;
};

class ItemNameCompletion : public ::testing::TestWithParam<Completion> {};

TEST_P(ItemNameCompletion, OffersTheItemsOfTheKindThatStartWithTheTypedText)
{
    // Windows-1252 bytes, as the budget file holds them: \xC4 is Ä, \xE4 is ä, \xD7 the multiplication sign.
    const Ledger ledger = LoadedBudget({{"Gifts in", "900"}, {"Salary", "1"}},
                                       {{"Groceries", "2"}, {"gifts", "3"}, {"\xC4pfel", "4"}, {"\xD7 Tax", "5"}});
    EXPECT_EQ(ItemNamesStartingWith(ledger, GetParam().typed, GetParam().kind), GetParam().names);
}

// \xC4 and \xE4 are 0x20 apart, as a capital and its small letter are, but so are the
// multiplication sign \xD7 and the division sign \xF7, which are no pair. Folding case by that
// distance alone would offer "\xD7 Tax" for \xF7.
INSTANTIATE_TEST_SUITE_P(Cases, ItemNameCompletion,
                         ::testing::Values(Completion{"NothingTypedOffersEveryExpense",
                                                      "",
                                                      'e',
                                                      {"Groceries", "gifts", "\xC4pfel", "\xD7 Tax"}},
                                           Completion{"LetterCaseAside", "G", 'e', {"Groceries", "gifts"}},
                                           Completion{"AccentedCapitalsToo", "\xE4p", 'e', {"\xC4pfel"}},
                                           Completion{"NotASignThatLooksLikeALetter", "\xF7", 'e', {}},
                                           Completion{"OnlyTheKindAsked", "gi", 'i', {"Gifts in"}},
                                           Completion{"LongerThanEveryName", "Groceries and more to eat", 'e', {}},
                                           Completion{"NoneStartsSo", "Rent", 'e', {}}),
                         [](const ::testing::TestParamInfo<Completion>& info) { return std::string(info.param.name); });

TEST(FindItem, LongTypedNameIsCutBeforeTheSearch)
{
    const std::string stored = "Insurance for the old car";  // exactly 25
    // Both the stored and the typed name run past 25 characters and differ after that point. They
    // match because both are cut to the same 25.
    Ledger ledger = LoadedBudget({}, {{stored + " and more", "12"}});
    EXPECT_EQ(FindItemByName(ledger, stored + " typed longer still"), 2);
}

TEST(FindItem, Row100IsNeverFound)
{
    Ledger ledger = LoadedBudget({}, {});
    // CanHoldItemAt refuses row 100, so an item can get there only by being forced in, as here.
    SetItemRow(ledger.Items[kLastRow], 'e', "Hidden", "1");
    EXPECT_EQ(FindItemByName(ledger, "Hidden"), -1);
}

TEST(ChangeItem, KeepsKindAndName)
{
    Ledger ledger = LoadedBudget({{"Pay", "900"}}, {{"Rent", "400"}});
    ChangeItemAmount(ledger, FindItemByName(ledger, "Rent"), "450.5");
    // An empty amount is accepted and counts 0, so the balance below is 0 - 450.5.
    ChangeItemAmount(ledger, FindItemByName(ledger, "Pay"), "");
    RecomputeTotals(ledger);
    EXPECT_EQ(ledger.Items[3].Kind, "e");
    EXPECT_EQ(ledger.Items[3].ItemName.substr(0, 4), "Rent");
    EXPECT_EQ(ledger.Items[3].Amount.substr(0, 8), "   450.5");
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 0);
    EXPECT_DOUBLE_EQ(ledger.Balance, -450.5);
}

TEST(RemoveItem, MovesRowsUpAndWritesAnEndRowIntoRow99)
{
    Ledger ledger = LoadedBudget(Numbered("in", 3), Numbered("ex", 5));
    ASSERT_EQ(EndRow(ledger), 10);
    const BudgetItem lastExpense = ledger.Items[9];
    EXPECT_TRUE(RemoveItemByName(ledger, "in1"));
    EXPECT_EQ(EndRow(ledger), 9);
    EXPECT_EQ(ledger.Items[8], lastExpense);
    EXPECT_EQ(ledger.Items[3].ItemName.substr(0, 3), "in2");
    // Row 100 stays where it is, so when a full budget has its end row there, this one in row 99
    // closes the list after a removal.
    EXPECT_EQ(ledger.Items[99].Kind, "f");
    EXPECT_EQ(ledger.Items[99].ItemName, VoidName());
    EXPECT_EQ(ledger.Items[kLastRow].Kind, " ");  // row 100 does not move
}

TEST(RemoveItem, OnlyIncomeItemLetsTheFirstExpenseMoveUp)
{
    Ledger ledger = LoadedBudget({{"Pay", "900"}}, {{"Rent", "400"}});
    // Rent moves from row 3 to row 2 with its kind, so it still counts as an expense although it
    // now stands where the incomes began.
    EXPECT_TRUE(RemoveItemByName(ledger, "Pay"));
    RecomputeTotals(ledger);
    EXPECT_EQ(Kinds(ledger, 3), "hhef");
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 0);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 400);
}

TEST(RemoveItem, DuplicateNameRemovesOnlyTheUpperOne)
{
    Ledger ledger = LoadedBudget({{"Gift", "1"}}, {{"Gift", "2"}});
    EXPECT_TRUE(RemoveItemByName(ledger, "Gift"));
    EXPECT_EQ(FindItemByName(ledger, "Gift"), 2);
    EXPECT_EQ(ledger.Items[2].Kind, "e");
}

TEST(RemoveItem, UnknownNameMovesNothingAndEndsRow100)
{
    Ledger ledger = LoadedBudget(Numbered("in", 2), Numbered("ex", 2));
    Ledger before = ledger;
    EXPECT_FALSE(RemoveItemByName(ledger, " in0"));
    EXPECT_FALSE(RemoveItemByName(ledger, "IN0"));
    // Puts the one expected change into the copy, so comparing whole tables shows that nothing
    // else moved.
    SetVoidRow(before.Items[kLastRow], 'f');
    EXPECT_EQ(ledger.Items, before.Items);
}

TEST(RemoveItem, RowsOutsideTheItemsAreLeftAlone)
{
    Ledger ledger = LoadedBudget(Numbered("in", 2), {});
    const Ledger before = ledger;
    RemoveItemRow(ledger, 1);
    RemoveItemRow(ledger, kLastRow);
    // -1 is what FindItemByName returns for an unknown name. Unlike RemoveItemByName, removing by
    // row writes no end row when it has nothing to remove.
    RemoveItemRow(ledger, -1);
    EXPECT_EQ(ledger.Items, before.Items);
}

}  // namespace
}  // namespace klunk
