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

std::vector<ListingStep> LayoutListing(const Ledger& ledger, int lineHeight)
{
    std::vector<ListingStep> steps;
    int printY = 0;  // where the next printed line goes, as the window's text position would move
    auto text = [&](ListingStep::Kind kind, int x, int y, std::string s, std::uint32_t colour) {
        steps.push_back({kind, x, y, std::move(s), colour});
        printY = y + lineHeight;
    };

    text(ListingStep::Text, 0, 0, ledger.Items[0].ItemName, kListingHeaderColour);
    text(ListingStep::Text, 0, kListingLinePitch, ledger.Items[1].ItemName, kListingHeaderColour);

    for (int r = 2; r <= kLastRow && ledger.Items[r].ItemName != VoidName(); ++r) {
        const BudgetItem& item = ledger.Items[r];
        const bool expense = item.kind() == 'e';
        const int y = kListingLinePitch * (r % kListingLinesPerPage);
        text(ListingStep::Text, 0, y, item.ItemName, expense ? kListingExpenseNameColour : kListingNameColour);
        text(ListingStep::Text, expense ? kListingExpenseAmountX : kListingIncomeAmountX, y, FormatAmount(item.Amount),
             expense ? kListingExpenseAmountColour : kListingAmountColour);
        if ((r + 1) % kListingLinesPerPage == 0) {
            steps.push_back({ListingStep::WaitForKey, 0, 0, {}, 0});
            printY = 0;
        }
    }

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
