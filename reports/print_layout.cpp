/*
 * Works out the page and position of each line of the printed report without touching a printer.
 * LayoutPrint goes through heading, income rows, expense rows and totals in that order, and
 * PrintFlow collects the lines while keeping the page number and text position they share. Rows
 * take places computed from their row number, less a shift once they have moved to a later page;
 * the totals simply follow the last position.
 */
#include "reports/print_layout.h"

#include "ledger/money.h"

#include <algorithm>

namespace klunk {

namespace {

// The printer's text position: each printed line moves it one line height below that line's top.
class PrintFlow {
public:
    // The width function is kept by reference, so it must outlive the flow.
    PrintFlow(const PrintTextWidth& textWidth, int lineHeight, int pageHeight)
        : m_textWidth(textWidth), m_lineHeight(lineHeight), m_pageHeight(pageHeight)
    {
    }

    void print(int x, int y, std::string text)
    {
        m_lines.push_back({m_page, x, y, std::move(text)});
        // Set from this line's own `y`, so a name and its amount printed at one `y` advance the
        // position once.
        m_y = y + m_lineHeight;
        m_lastTop = y;
    }
    void printRightAligned(int right, int y, std::string text)
    {
        // A text wider than its column starts at the page's left edge rather than off the page.
        const int x = std::max(0, right - m_textWidth(text));
        print(x, y, std::move(text));
    }
    void emptyLine() { m_y += m_lineHeight; }
    void newPage()
    {
        ++m_page;
        m_y = 0;
        m_lastTop = 0;
    }
    // A line that ends exactly at the page's foot still fits.
    bool fits(int y) const { return y + m_lineHeight <= m_pageHeight; }
    int y() const { return m_y; }
    int lastTop() const { return m_lastTop; }
    // Moves the lines out, so it is the last call on a flow.
    std::vector<PrintLine> take() { return std::move(m_lines); }

private:
    const PrintTextWidth& m_textWidth;
    int m_lineHeight;
    int m_pageHeight;
    int m_page = 1;
    int m_y = 0;
    int m_lastTop = 0;
    std::vector<PrintLine> m_lines;
};

bool EndsIncome(char kind)
{
    return kind == 'e' || kind == 'n' || kind == 'f';
}

int ExpenseSlotY(int row)
{
    // Row 2 stands at 1440 and row 27 at 13440; row 28 is back at 480.
    return (row % kPrintExpenseRowsPerPage + 1) * kPrintExpenseSpacing;
}

}  // namespace

std::vector<PrintLine> LayoutPrint(const Ledger& ledger, const PrintTextWidth& textWidth, int lineHeight,
                                   int pageHeight)
{
    PrintFlow flow(textWidth, lineHeight, pageHeight);
    flow.print(0, 0, ledger.Items[0].ItemName);
    flow.print(0, kPrintIncomeSpacing, ledger.Items[1].ItemName);

    int r = 2;
    int incomeShift = 0;  // how far rows moved up when the income part went on to a later page
    for (; r <= kLastRow && !EndsIncome(ledger.Items[r].kind()); ++r) {
        int y = (r + 3) * kPrintIncomeSpacing - incomeShift;
        if (!flow.fits(y) && y > 0) {
            flow.newPage();
            incomeShift += y;
            y = 0;
        }
        flow.print(0, y, ledger.Items[r].ItemName);
        flow.printRightAligned(kPrintIncomeAmountRight, y, FormatAmount(ledger.Items[r].Amount));
    }

    if (r <= kLastRow && ledger.Items[r].kind() == 'e') {
        int expenseShift = 0;  // how far rows moved up to start a fresh page at its first expense place
        // A first expense at row 10 has its place at 5280, well below row 9 at 2880, and stays on
        // the page. At row 30 its place, 1440, lies above row 29 at 7680, so a new page starts
        // with a shift of 960 that puts it at 480.
        if (ExpenseSlotY(r) < flow.lastTop() + kPrintIncomeSpacing) {
            flow.newPage();
            expenseShift = ExpenseSlotY(r) - kPrintExpenseSpacing;
        }
        for (; r <= kLastRow && ledger.Items[r].ItemName != VoidName(); ++r) {
            int y = ExpenseSlotY(r) - expenseShift;
            // A row already at the first place is printed even if it does not fit; another page
            // would not help it.
            if (!flow.fits(y) && y > kPrintExpenseSpacing) {
                flow.newPage();
                expenseShift += y - kPrintExpenseSpacing;
                y = kPrintExpenseSpacing;
            }
            flow.print(0, y, ledger.Items[r].ItemName);
            flow.printRightAligned(kPrintExpenseAmountRight, y, FormatAmount(ledger.Items[r].Amount));
            if ((r + 1) % kPrintExpenseRowsPerPage == 0) {
                flow.newPage();
                // The next row's own place is 480 again, so an old shift would lift it off the
                // page.
                expenseShift = 0;
            }
        }
    }

    // These only move the position and leave no line in the result. After a page break they count
    // from the new page's top.
    flow.emptyLine();
    flow.emptyLine();
    const std::string totals[] = {
        "Income Totals $ " + FormatCents(TotalCents(ledger.IncomeTotal)),
        "Expenses Total $ " + FormatCents(TotalCents(ledger.ExpenseTotal)),
        "Current Balance is $ " + FormatCents(TotalCents(ledger.Balance)),
    };
    for (const auto& total : totals) {
        if (!flow.fits(flow.y()) && flow.y() > 0)
            flow.newPage();
        flow.printRightAligned(kPrintTotalsRight, flow.y(), total);
    }
    return flow.take();
}

}  // namespace klunk
