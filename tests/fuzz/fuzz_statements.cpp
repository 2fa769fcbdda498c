// Feeds arbitrary bytes to the bank statement readers of CSV and QIF, as the reading child does, and what they
// read through the child's answer and the spending plan.
// Properties: nothing crashes; every transaction is a real day with cents within the ledger's limit and a clean
// payee; the child's answer reads back to the same transactions; a plan never passes the limit unsaid.

#include "budgetfiles/file_year.h"
#include "ledger/editing_rules.h"
#include "statements/bank_formats.h"
#include "statements/spending.h"
#include "statements/statement_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace klunk;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Check(const StatementRead& read)
{
    if (!read.error.empty())
        Require(read.transactions.empty());
    for (const Transaction& t : read.transactions) {
        Require(t.cents <= kAmountCentsLimit && t.cents >= -kAmountCentsLimit);
        Require(t.date.month >= 1 && t.date.month <= 12 && t.date.day >= 1 && t.date.day <= 31);
        Require(CleanPayee(t.payee) == t.payee);
    }
    if (read.error.empty()) {
        const StatementRead back = DecodeStatement(EncodeStatement(read));
        Require(back.error.empty());
        Require(back.transactions == read.transactions);
    }
    Ledger sheet;
    StartNewBudget(sheet, "March", "03-01-2026");
    SetItemRow(sheet.Items[2], 'e', "Groceries", "100.00");
    SetVoidRow(sheet.Items[3], 'f');
    const auto rules = ReadPayeeRules("a => Groceries\n");
    const SpendingPlan plan = PlanSpending(sheet, 3, 2026, read.transactions, rules, {});
    if (plan.error.empty())
        for (const ItemSpending& item : plan.items)
            Require(item.leftAfter() >= -kAmountCentsLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!StatementTextToUtf8(text))
        return 0;
    Check(ReadCsvStatement(text));
    Check(ReadQifStatement(text));
    DetectStatementFormat(text);
    return 0;
}
