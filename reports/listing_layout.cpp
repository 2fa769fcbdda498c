/*
 * Turns a ledger into an ordered list of drawing steps, so that paging is settled before anything
 * is drawn. LayoutListing builds its header and item rows, passes them through LayoutListingRows,
 * which places each row and adds the waits, and then appends the totals by following a running
 * print position. BrokenAtBlanks and BalanceColour stand apart: they keep no state and serve other
 * callers too.
 */
#include "reports/listing_layout.h"

#include "ledger/money.h"

namespace klunk {

std::uint32_t BalanceColour(double balance)
{
    if (balance < 0)
        return kListingNegativeBalanceColour;
    if (balance > 0)
        return kListingPositiveBalanceColour;
    return kListingZeroBalanceColour;
}

std::vector<std::string> BrokenAtBlanks(std::string text, std::size_t columns)
{
    // `columns` must be at least 3: a cut inside a word takes off `columns` characters and puts
    // two blanks back, so a smaller number would never shorten the text.
    std::vector<std::string> lines;
    for (;;) {
        std::size_t end = 0;  // the byte after `columns` characters
        for (std::size_t count = 0; end < text.size(); ++end) {
            // Only bytes that start a UTF-8 character are counted, so a cut never falls inside
            // one.
            if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && count++ == columns)
                break;
        }
        if (end >= text.size())
            break;
        // The search includes `end` itself, so a word that exactly fills the line stays whole.
        // With 10 columns "Groceries and milk" has its blank at 9 and gives "Groceries" and "  and
        // milk".
        const std::size_t blank = text.rfind(' ', end);
        // Blanks at 0 to 2 are no place to cut, or the indent of a continued line would be taken
        // for one.
        const std::size_t cut = blank != std::string::npos && blank > 2 ? blank : end;
        lines.push_back(text.substr(0, cut));
        text = "  " + text.substr(cut == blank ? cut + 1 : cut);
    }
    lines.push_back(std::move(text));
    return lines;
}

std::vector<ListingStep> LayoutListingRows(const std::vector<ListingRow>& rows)
{
    std::vector<ListingStep> steps;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y = kListingLinePitch * int(r % kListingLinesPerPage);
        for (const ListingCell& cell : rows[r])
            steps.push_back({ListingStep::Text, cell.x, y, cell.text, cell.colour});
        // Exactly 26 rows therefore end in a wait, which LayoutListing has to allow for.
        if ((r + 1) % kListingLinesPerPage == 0)
            steps.push_back({ListingStep::WaitForKey, 0, 0, {}, 0});
    }
    return steps;
}

std::vector<ListingStep> LayoutListing(const Ledger& ledger, int lineHeight)
{
    // The two header rows are there even for an empty ledger, so `steps.back()` below has a step
    // to look at.
    std::vector<ListingRow> rows = {{{0, ledger.Items[0].ItemName, kListingHeaderColour}},
                                    {{0, ledger.Items[1].ItemName, kListingHeaderColour}}};
    for (int r = 2; r <= kLastRow && ledger.Items[r].ItemName != VoidName(); ++r) {
        const BudgetItem& item = ledger.Items[r];
        const bool expense = item.kind() == 'e';
        rows.push_back({{0, item.ItemName, expense ? kListingExpenseNameColour : kListingNameColour},
                        {expense ? kListingExpenseAmountX : kListingIncomeAmountX, FormatAmount(item.Amount),
                         expense ? kListingExpenseAmountColour : kListingAmountColour}});
    }
    std::vector<ListingStep> steps = LayoutListingRows(rows);
    // The totals flow from the print position: the line below the last text drawn, or the top after a wait.
    int printY = steps.back().kind == ListingStep::WaitForKey ? 0 : steps.back().y + lineHeight;
    // `y` is passed by value, so each call can take the current `printY` and then move it on.
    auto text = [&](ListingStep::Kind kind, int x, int y, std::string s, std::uint32_t colour) {
        steps.push_back({kind, x, y, std::move(s), colour});
        printY = y + lineHeight;
    };

    steps.push_back({ListingStep::EmptyLine, 0, printY, {}, 0});
    printY += lineHeight;
    text(ListingStep::TotalLine, 0, printY, "Income Totals " + FormatCents(TotalCents(ledger.IncomeTotal)),
         kListingTotalsColour);
    text(ListingStep::TotalLine, 0, printY, "Expenses Total " + FormatCents(TotalCents(ledger.ExpenseTotal)),
         kListingTotalsColour);
    text(ListingStep::TotalLine, 0, printY, "Current Balance is " + FormatCents(TotalCents(ledger.Balance)),
         BalanceColour(ledger.Balance));
    return steps;
}

}  // namespace klunk
