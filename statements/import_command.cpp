/*
 * Takes a bank statement's spending into one month's spend-down sheet and hands back the exit code
 * and texts to show. The sheet is loaded first, then the statement is read and a plan is made from
 * the payee rules and the taken record. Writing comes last, sheet before record, so the earlier
 * failures return before either file is touched. The small readers and writers ahead of the
 * command keep the rules and each sheet's taken record as plain text that grows at its end.
 */
#include "statements/import_command.h"

#include "budgetfiles/budget_loader.h"
#include "budgetfiles/budget_names.h"
#include "budgetfiles/budget_saver.h"
#include "files/safe_files.h"
#include "statements/statement_child.h"

namespace klunk {

namespace {
// Far more than a person's rules or a year of taken transactions.
constexpr std::size_t kHomeTextLimit = 16 * 1024 * 1024;
}  // namespace

// Any status but Read gives an empty text, so a home folder without rules or a taken record needs
// no case of its own in the callers.
std::string ReadHomeText(const std::string& path, std::size_t limit)
{
    FileBytes file = ReadRegularFile(path, limit);
    return file.status == FileBytes::Status::Read ? std::move(file.bytes) : std::string();
}

std::vector<PayeeRule> ReadRulesFile(const std::string& homePath)
{
    return ReadPayeeRules(ReadHomeText(homePath + std::string(kRulesFileName), kHomeTextLimit));
}

std::string TakenRecordPath(const std::string& homePath, std::string_view sheetName)
{
    return homePath + std::string(sheetName) + std::string(kTakenSuffix);
}

std::set<std::string> ReadTakenFile(const std::string& homePath, std::string_view sheetName)
{
    return ReadTakenRecord(ReadHomeText(TakenRecordPath(homePath, sheetName), kHomeTextLimit));
}

std::string AddToTakenFile(const std::string& homePath, std::string_view sheetName,
                           const std::vector<std::string>& keys)
{
    const std::string path = TakenRecordPath(homePath, sheetName);
    std::string text = ReadHomeText(path, kHomeTextLimit);
    if (text.empty())
        text = TakenRecordHeader(sheetName);
    // A last line without its line end would otherwise run into the first new key, and neither
    // would match again.
    if (!text.ends_with('\n'))
        text += '\n';
    for (const std::string& key : keys)
        text += key + "\n";
    const std::string why = WriteFileSafely(path, text);
    return why.empty() ? std::string() : path + " could not be written: " + why + ".";
}

std::string AddRuleToFile(const std::string& homePath, const PayeeRule& rule)
{
    const std::string path = homePath + std::string(kRulesFileName);
    std::string text = ReadHomeText(path, kHomeTextLimit);
    if (text.empty())
        text = RulesFileHeader();
    if (!text.ends_with('\n'))
        text += '\n';
    // The new rule goes last, so where payee texts are equally long an earlier rule in the file
    // still wins.
    text += RuleLine(rule);
    const std::string why = WriteFileSafely(path, text);
    return why.empty() ? std::string() : path + " could not be written: " + why + ".";
}

int SheetYear(const Ledger& sheet, int month, const CalendarDate& today)
{
    return LedgerYear(month, sheet).value_or(YearOfMonth(month, today));
}

ImportCommandResult ImportStatementCommand(const std::string& homePath, const std::string& statement,
                                           std::string_view monthCode, const CalendarDate& today)
{
    ImportCommandResult result;
    // Adds to what `err` already holds, so warnings and left-out lines gathered before a failure
    // are still shown ahead of it.
    auto fail = [&](const std::string& message) {
        result.exitCode = 1;
        result.err += "klunk: " + message + "\n";
        return result;
    };
    const int month = MonthNumberOfCode(monthCode);
    const std::string sheetName = SpendDownFileName(monthCode);
    const std::string sheetPath = homePath + sheetName;
    // Only the status is used here: a sheet that cannot be read gets a message telling how to make
    // it, before LoadBudgetFile is tried.
    if (ReadRegularFile(sheetPath, 1).status != FileBytes::Status::Read)
        return fail(sheetPath + " is not there to read; open the " + std::string(MonthNameOf(monthCode)) +
                    " spend-down sheet in KLUNK once to make it.");
    Ledger sheet;
    const LoadResult loaded = LoadBudgetFile(sheetPath, sheet);
    if (loaded.outcome != LoadOutcome::Loaded)
        return fail(loaded.message.empty() ? sheetPath + " could not be read." : loaded.message);
    RecomputeTotals(sheet);
    const StatementRead read = ReadStatementInChild(statement, statement);
    if (!read.error.empty())
        return fail(read.error);
    for (const std::string& w : read.warnings)
        result.err += "klunk: " + w + "\n";
    const SpendingPlan plan = PlanSpending(sheet, month, SheetYear(sheet, month, today), read.transactions,
                                           ReadRulesFile(homePath), ReadTakenFile(homePath, sheetName));
    // A plan with an error is incomplete, since PlanSpending stops at the item that passes the
    // limit; it must not reach ApplySpending.
    if (!plan.error.empty())
        return fail(plan.error);
    for (const LeftOutLine& line : plan.leftOut)
        result.err += "klunk: left out: " + LeftOutText(line) + "\n";
    // With nothing new to count, neither file is written and the exit code stays 0; a second run
    // over a statement already recorded ends this way.
    if (plan.counted > 0) {
        ApplySpending(sheet, plan);
        const std::string saved = SaveBudgetFile(sheetPath, sheet);
        if (!saved.empty())
            return fail(saved);
        // The sheet first: a record that could not follow shows as an error, never as spending lost.
        const std::string recorded = AddToTakenFile(homePath, sheetName, plan.newTaken);
        if (!recorded.empty())
            return fail(recorded + " The sheet was changed; reading this statement again would count it twice.");
    }
    // `out` is filled only here, so a failed run carries no summary.
    for (const std::string& line : SpendingSummary(plan))
        result.out += line + "\n";
    return result;
}

}  // namespace klunk
