#include "budgetfiles/file_year.h"

#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace klunk {
namespace {

struct YearCase {
    int month;
    const char* stamp;
    std::optional<int> year;
};

// Every month against stamps around both ends of the year and in its middle.
class MonthFileYear : public ::testing::TestWithParam<YearCase> {};

TEST_P(MonthFileYear, IsTheYearWithinSixMonthsOfTheStamp)
{
    const YearCase& c = GetParam();
    Ledger ledger;
    StampHeaders(ledger, MonthNameOf(kMonthCodes[std::size_t(c.month - 1)].code), c.stamp);
    EXPECT_EQ(LedgerYear(c.month, ledger), c.year) << c.month << " stamped " << c.stamp;
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheYearsEnds, MonthFileYear,
    ::testing::Values(
        // Stamped in late December: January to June are planned for the next year.
        YearCase{1, "12-28-2026", 2027}, YearCase{2, "12-28-2026", 2027}, YearCase{5, "12-28-2026", 2027},
        YearCase{6, "12-28-2026", 2026},  // exactly six months back stays in the stamp's year
        YearCase{7, "12-28-2026", 2026}, YearCase{11, "12-28-2026", 2026}, YearCase{12, "12-28-2026", 2026},
        // Stamped in early January: a sheet for July to December was last year's.
        YearCase{1, "01-03-2027", 2027}, YearCase{6, "01-03-2027", 2027},
        YearCase{7, "01-03-2027", 2027},  // exactly six months ahead stays too
        YearCase{8, "01-03-2027", 2026}, YearCase{12, "01-03-2027", 2026},
        // The middle of the year keeps every month in it.
        YearCase{1, "06-15-2026", 2026}, YearCase{12, "06-15-2026", 2026}, YearCase{3, "03-07-1996", 1996},
        // A leap day is a day; the 29th of February of a common year is not.
        YearCase{2, "02-29-2024", 2024}, YearCase{9, "02-29-2024", 2023}, YearCase{2, "02-29-2023", std::nullopt},
        // Stamps that cannot be read give no year.
        YearCase{1, "13-01-2026", std::nullopt}, YearCase{1, "00-10-2026", std::nullopt},
        YearCase{4, "04-31-2026", std::nullopt}, YearCase{1, "1-5-2026", std::nullopt},
        YearCase{1, "01/05/2026", std::nullopt}, YearCase{1, "01-05-26", std::nullopt}, YearCase{1, "", std::nullopt},
        YearCase{1, "Budget for January", std::nullopt}, YearCase{1, "01-05-2026x", std::nullopt},
        YearCase{1, "+1-05-2026", std::nullopt}));

TEST(MonthFileYear, NeedsAHeaderRowAndAMonth)
{
    Ledger ledger;
    StampHeaders(ledger, "January", "01-05-2026");
    EXPECT_EQ(LedgerYear(1, ledger), 2026);
    EXPECT_EQ(LedgerYear(0, ledger), std::nullopt);  // the default budget has no year
    EXPECT_EQ(LedgerYear(13, ledger), std::nullopt);
    ledger.Items[1].setKind("i");  // the date row edited into an item is no stamp
    EXPECT_EQ(LedgerYear(1, ledger), std::nullopt);
}

TEST(MonthFileYear, ReadFromTheFileAsSaved)
{
    Ledger saved;
    StartNewBudget(saved, "December", "01-02-2027");
    Ledger loaded;
    FillLedger(WriteBudget(saved), loaded);  // a bare header: no end row, which loading mends
    EXPECT_EQ(LedgerYear(12, loaded), 2026);
    EXPECT_EQ(ReadHeaderDate(loaded.Items[1].ItemName), (CalendarDate{2027, 1, 2}));
}

TEST(MonthFileYear, MonthNumbersOfTheCodes)
{
    EXPECT_EQ(MonthNumberOfCode("jan"), 1);
    EXPECT_EQ(MonthNumberOfCode("dec"), 12);
    EXPECT_EQ(MonthNumberOfCode("dat"), 0);
    EXPECT_EQ(MonthNumberOfCode("Jan"), 0);
}

}  // namespace
}  // namespace klunk
