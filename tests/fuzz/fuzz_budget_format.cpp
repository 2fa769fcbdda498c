// Feeds arbitrary bytes to the budget file reader, then writes, re-reads and edits what it loaded.
// Properties: nothing crashes or reads past the table, the ledger always holds an end row between rows 2
// and 100, the unpadded copy loads as the original, and a written file reads back to itself.

#include "budgetfiles/budget_format.h"
#include "ledger/editing_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace klunk;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireEndRow(const Ledger& ledger)
{
    Require(FindKind(ledger, "f") >= 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Reused between inputs: FillLedger clears them first, and the fuzzer runs faster without 1,200 fresh rows.
    static Ledger ledger;
    static Ledger copied;
    static Ledger once;
    static Ledger twice;
    const LoadReport report = FillLedger(bytes, ledger);
    RequireEndRow(ledger);
    Require(ledger.Items[std::max(report.rowsRead, 2)].kind() == 'f');
    Require(report.rowsRead <= kLastRow);

    const LoadReport copiedReport = FillLedger(CopyUnpadded(bytes), copied);
    Require(copied.Items == ledger.Items);
    Require(copiedReport.message == report.message);

    // One round trip settles the fields (an amount cut at 25 may then be aligned); after it, a written file
    // reads back to itself.
    FillLedger(WriteBudget(ledger), once);
    RequireEndRow(once);
    const std::string settled = WriteBudget(once);
    FillLedger(settled, twice);
    Require(WriteBudget(twice) == settled);

    RecomputeTotals(ledger);
    AddExpenseRow(ledger, "Rent", "12.5");
    const std::string firstName = ledger.Items[2].ItemName;
    RemoveItemByName(ledger, firstName);
    RemoveItemByName(ledger, "no such item");
    RequireEndRow(ledger);
    RecomputeTotals(ledger);
    return 0;
}
