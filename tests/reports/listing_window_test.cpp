/*
 * Runs the listing in real Qt forms and checks what it leaves on the canvas by looking for colours
 * in strips of pixels. A test hands a ledger to list(), which puts it into the global state, shows
 * the main form and calls ShowLedger. That call comes back after the page waits are over, so
 * whatever should answer a wait has to be set up as a WaitScript before list(). Strips are placed
 * from the form's design origin, and the totals are located with the canvas's own text height, as
 * fonts differ between machines.
 */
#include "reports/gui/listing.h"
#include "reports/listing_layout.h"
#include "tests/reports/report_test_ledgers.h"
#include "tests/reports/report_window_fixture.h"

#include <QTimer>

namespace klunk::test {
namespace {

class ListingTest : public ReportWindowFixture {
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // Started for each test, so that a page wait nobody answers is told to go on and cannot
        // hang the run. Tests that check watchdogFired fail if it had to step in.
        startWatchdog(5000, [] { TellForm2(Form2Action::NextPage); });
    }

    // The main form is brought up first because the listing hides it, which the tests check, and a
    // click on the listing has to bring it back.
    void list(const Ledger& ledger)
    {
        G().ledger = ledger;
        MainForm().showCovering();
        ShowLedger();
    }
    Canvas& screen() { return SecondForm().canvas(); }
    int lineHeight() { return screen().textHeight(); }
    // The strip of the page one text line high from `top`; the page stands centred on a larger screen.
    QRect line(int top) { return QRect(SecondForm().designOrigin() + QPoint(0, top), QSize(640, lineHeight())); }
};

TEST_F(ListingTest, TwentyThreeItemsNeedNoWait)
{
    const Ledger ledger = Budget(12, 11);  // rows 2 to 13 income, 14 to 24 expenses, end row 25
    // The count runs on from one wait to the next, so it is noted before the listing and compared
    // afterwards instead of being held against 0.
    const long waits = Form2WaitsBegun();
    list(ledger);

    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(Form2WaitsBegun(), waits) << "no page wait for 23 items";
    EXPECT_FALSE(MainForm().isVisible());
    EXPECT_TRUE(SecondForm().isVisible());
    for (QWidget* control : std::initializer_list<QWidget*>{SecondForm().Text1, SecondForm().Image1, SecondForm().Dir1,
                                                            SecondForm().Drive1, SecondForm().File1})
        EXPECT_FALSE(control->isVisible());
    EXPECT_EQ(SecondForm().cursor().shape(), Qt::ArrowCursor);
    EXPECT_DOUBLE_EQ(screen().font().pointSizeF(), SecondForm().designFontSize);

    EXPECT_TRUE(HasColour(screen(), line(0), kYellow)) << "heading";
    EXPECT_TRUE(HasColour(screen(), line(16), kYellow)) << "date";
    // Names at x = 0, income amounts from x = 300, expense amounts from x = 400, in the page.
    const int left = SecondForm().designOrigin().x();
    // A glyph need not colour its very first pixel column, so the checks allow some room to the
    // right of the print position: below 10 for names at 0, and from 300 to 339 for income
    // amounts.
    EXPECT_LT(LeftmostOf(screen(), line(2 * 16), kLightBlue) - left, 10);
    EXPECT_GE(LeftmostOf(screen(), line(2 * 16), kBlue) - left, 300);
    EXPECT_LT(LeftmostOf(screen(), line(2 * 16), kBlue) - left, 340);
    EXPECT_LT(LeftmostOf(screen(), line(24 * 16), kLightRed) - left, 10);
    EXPECT_GE(LeftmostOf(screen(), line(24 * 16), kRed) - left, 400);
    EXPECT_FALSE(HasColour(screen(), line(24 * 16), kBlue));

    // The totals follow the last item after an empty line, one font line apart.
    const int lastItemEnd = 24 * 16 + lineHeight();
    // One pixel row is cut off at the top and the bottom, so that the edge of a neighbouring
    // line's glyph does not count as text in the empty line.
    EXPECT_FALSE(HasColour(screen(), line(lastItemEnd).adjusted(0, 1, 0, -1), kYellow)) << "the empty line";
    EXPECT_TRUE(HasColour(screen(), line(lastItemEnd + lineHeight()), kYellow)) << "income total";
    EXPECT_TRUE(HasColour(screen(), line(lastItemEnd + 2 * lineHeight()), kYellow)) << "expense total";
    EXPECT_TRUE(HasColour(screen(), line(lastItemEnd + 3 * lineHeight()), kYellow)) << "positive balance";
    // The totals are drawn in yellow and grey or red at most, yet cyan has to be the canvas's
    // foreground colour once the listing is done.
    EXPECT_EQ(screen().foreColor(), kCyan);
}

TEST_F(ListingTest, TwentyFourItemsWaitForAKeyThenPutTheTotalsOnTopOfTheClearedScreen)
{
    const Ledger ledger = Budget(12, 12);  // rows 2 to 25, end row 26
    bool waitedWithFullPage = false;
    bool shiftKeptWaiting = false;
    // Runs while list() is still inside the page wait. By then row 25 must be on the screen at y =
    // 400, since the wait comes after the page's last row.
    const WaitScript script({[&] {
        waitedWithFullPage = Form2Waiting() && HasColour(screen(), line(25 * 16), kLightRed);
        PostKey(&SecondForm(), Qt::Key_Shift, QString());  // no character: the wait goes on
        // The zero timer lets the event loop deal with the shift press before the check, and then
        // sends the key that ends the wait. This inner function runs after the outer one has
        // returned; it uses the test's variable and the fixture, which both outlive list().
        QTimer::singleShot(0, [&] {
            shiftKeptWaiting = Form2Waiting();
            PostKey(&SecondForm(), Qt::Key_X, "x");
        });
    }});
    list(ledger);

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(waitedWithFullPage);
    EXPECT_TRUE(shiftKeptWaiting);
    EXPECT_FALSE(Form2Waiting());
    EXPECT_TRUE(SecondForm().isVisible());
    EXPECT_FALSE(HasColour(screen(), SecondForm().rect(), kLightBlue)) << "the items were cleared away";
    EXPECT_FALSE(HasColour(screen(), SecondForm().rect(), kLightRed));
    // The print position is back at 0 after the clearing, so the empty line takes the first line
    // and the income total the second.
    EXPECT_FALSE(HasColour(screen(), line(0).adjusted(0, 1, 0, -1), kYellow)) << "the empty line at the top";
    EXPECT_TRUE(HasColour(screen(), line(lineHeight()), kYellow)) << "income total";
    EXPECT_TRUE(HasColour(screen(), line(3 * lineHeight()), kYellow)) << "positive balance";
}

TEST_F(ListingTest, EmptyLedgerShowsHeadingsAndTotals)
{
    Ledger ledger = HeaderOnly();
    // The end row directly after the headers leaves no items, so the date at y = 16 is the last
    // thing above the totals.
    PutRow(ledger, 2, 'f', "VoidXX", "VoidXX");
    list(ledger);

    const QRect everything(0, 0, 640, 480);
    EXPECT_FALSE(HasColour(screen(), everything, kLightBlue));
    EXPECT_FALSE(HasColour(screen(), everything, kBlue));
    const int dateEnd = 16 + lineHeight();
    EXPECT_TRUE(HasColour(screen(), line(dateEnd + lineHeight()), kYellow)) << "income total";
    EXPECT_TRUE(HasColour(screen(), line(dateEnd + 2 * lineHeight()), kYellow)) << "expense total";
    EXPECT_TRUE(HasColour(screen(), line(dateEnd + 3 * lineHeight()), kGrey)) << "zero balance";
}

struct BalanceCase {
    const char* name;
    double balance;
    uint32_t colour;
};

// Adds the parameter through WithParamInterface, because ListingTest already brings the test base
// class and TestWithParam would bring it a second time.
class ListingBalanceTest : public ListingTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ListingBalanceTest, BalanceLineColour)
{
    Ledger ledger = HeaderOnly();
    PutRow(ledger, 2, 'f', "VoidXX", "VoidXX");
    ledger.Balance = GetParam().balance;
    list(ledger);

    // Below the date at 16 come the date's own line, the empty line, the income total and the
    // expense total, which puts the balance four text lines down.
    const QRect balanceLine = line(16 + 4 * lineHeight());
    // Looks for all three colours, so a balance drawn in the right colour but over another one
    // fails as well.
    for (uint32_t colour : {kGrey, kRed, kYellow})
        EXPECT_EQ(HasColour(screen(), balanceLine, colour), colour == GetParam().colour) << std::hex << colour;
}

INSTANTIATE_TEST_SUITE_P(Listing, ListingBalanceTest,
                         ::testing::Values(BalanceCase{"zero_is_grey", 0.0, kGrey},
                                           BalanceCase{"below_zero_is_red", -12.5, kRed},
                                           BalanceCase{"above_zero_is_yellow", 0.01, kYellow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListingTest, StopsAtTheRowOfANewBudgetWithoutExpenses)
{
    const Ledger ledger = Budget(3, 0, 'n');  // rows 2 to 4 income, row 5 the "n" row named VoidXX
    list(ledger);

    EXPECT_TRUE(HasColour(screen(), line(4 * 16), kLightBlue));
    // Reaches from y = 80, where row 5 would stand, to 480. It takes in the totals too, which is
    // why yellow is expected in it and the item colours are not.
    const QRect fromRowFive(SecondForm().designOrigin() + QPoint(0, 5 * 16), QSize(640, 400));
    EXPECT_FALSE(HasColour(screen(), fromRowFive, kLightBlue)) << "nothing listed from the n row on";
    EXPECT_FALSE(HasColour(screen(), fromRowFive, kBlue));
    EXPECT_TRUE(HasColour(screen(), fromRowFive, kYellow)) << "the totals follow";
}

TEST_F(ListingTest, ClickDuringThePageWaitClosesTheScreenAndStopsTheListing)
{
    const Ledger ledger = Budget(30, 30);  // rows 2 to 61: waits after rows 25 and 51
    // Holds an answer for one wait. If the listing went on to the wait after row 51, nothing but
    // the watchdog would end it, and watchdogFired would tell.
    const WaitScript script({[] { Click(&SecondForm()); }});
    list(ledger);

    EXPECT_FALSE(watchdogFired) << "no second wait on a closed screen";
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_FALSE(Form2Waiting());
    const QRect everything(0, 0, 640, 480);
    // The second page would begin with income rows 26 to 31, so light blue is the colour that
    // would give away rows drawn after the click.
    EXPECT_FALSE(HasColour(screen(), everything, kLightBlue)) << "rows of the second page were not drawn";
    EXPECT_FALSE(HasColour(screen(), everything, kYellow)) << "nor the totals";
}

}  // namespace
}  // namespace klunk::test
