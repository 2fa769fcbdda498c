/*
 * Checks how budget file names, month names and header rows are built from three-letter codes and
 * dates. The codes are the twelve months plus "dat" for the default budget, and comparisons keep
 * letter case.
 */
#include "budgetfiles/budget_names.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

TEST(BudgetNames, FileNamesFromCodes)
{
    EXPECT_EQ(MonthlyFileName("jan"), "fenwix.jan");
    EXPECT_EQ(SpendDownFileName("dec"), "spnd.dec");
    EXPECT_EQ(MonthlyFileName("dat"), kDefaultBudgetFile);
    EXPECT_EQ(SpendDownFileName("dat"), "spnd.dat");
}

TEST(BudgetNames, KindOfFileByItsFirstLetters)
{
    EXPECT_TRUE(IsMonthlyName("fenwix.mar"));
    EXPECT_TRUE(IsMonthlyName("fenwix.dat"));
    EXPECT_FALSE(IsMonthlyName("Fenwix.mar"));  // the comparison keeps letter case
    EXPECT_FALSE(IsMonthlyName("spnd.mar"));
    // Shorter than the prefix it is compared with, which must give false, not an error.
    EXPECT_FALSE(IsMonthlyName("fe"));
    EXPECT_TRUE(IsSpendDownName("spnd.mar"));
    EXPECT_FALSE(IsSpendDownName("spn"));
    EXPECT_FALSE(IsSpendDownName("SPND.mar"));
    EXPECT_FALSE(IsSpendDownName("NoSave"));
}

TEST(BudgetNames, MonthNamesByCode)
{
    EXPECT_EQ(MonthNameOf("jan"), "January");
    EXPECT_EQ(MonthNameOf("sep"), "September");
    EXPECT_EQ(MonthNameOf("dat"), "Default");
    // A code that is not in the list gives an empty name.
    EXPECT_EQ(MonthNameOf("JAN"), "");
    EXPECT_EQ(kMonthCodes.size(), 13u);
}

TEST(BudgetNames, HeaderDateIsTenCharacters)
{
    EXPECT_EQ(HeaderDate(1996, 3, 7), "03-07-1996");
    EXPECT_EQ(HeaderDate(2024, 12, 31), "12-31-2024");
    // The year is filled with zeros to four digits, which keeps the date at ten characters.
    EXPECT_EQ(HeaderDate(999, 1, 1), "01-01-0999");
}

TEST(BudgetNames, StampHeadersRewritesRowsZeroAndOneOnly)
{
    Ledger ledger;
    ClearItems(ledger);
    SetItemRow(ledger.Items[2], 'i', "Pay", "5");
    StampHeaders(ledger, "March", "03-07-1996");
    EXPECT_EQ(ledger.Items[0].Kind, "h");
    // Fields are padded to 25 characters: 16 for the text and 9 spaces.
    EXPECT_EQ(ledger.Items[0].ItemName, "Budget for March         ");
    EXPECT_EQ(ledger.Items[0].Amount, "0                        ");
    EXPECT_EQ(ledger.Items[1].ItemName, "03-07-1996               ");
    EXPECT_EQ(ledger.Items[1].Amount, ledger.Items[0].Amount);
    EXPECT_EQ(ledger.Items[2].ItemName.substr(0, 3), "Pay");
}

}  // namespace
}  // namespace klunk
