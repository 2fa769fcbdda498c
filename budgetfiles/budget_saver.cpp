/*
 * Checks a ledger's fields, hands its whole text to ReplaceFileKeepingPrevious and words a failure
 * for the user. An empty string stands for success, both in what that call returns and in what
 * SaveBudgetFile returns.
 */
#include "budgetfiles/budget_saver.h"

#include "budgetfiles/budget_format.h"

namespace klunk {

namespace {
std::string BareName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SaveFailed(const std::string& path, const std::string& why)
{
    return "The budget could not be saved to \"" + path + "\": " + why + ".\rThe file that was there is unchanged.";
}
}  // namespace

std::string SaveBudgetFile(const std::string& path, const Ledger& ledger)
{
    // A line end inside a field would be read back as a row boundary; nothing is written rather than that.
    if (FirstRowBreakingLines(ledger) >= 0)
        return SaveFailed(path, "an item's name or amount holds a line break, which would put the rows of the file "
                                "out of step");
    // The suffix follows the whole name, extension included: "fenwix.jan" is kept as
    // "fenwix.jan.bak", so the months' backups don't overwrite one another.
    const std::string backup = path + std::string(kPreviousSuffix);
    bool backupFailed = false;
    const std::string why = ReplaceFileKeepingPrevious(path, WriteBudget(ledger), backup, &backupFailed);
    if (why.empty())
        return {};
    // The save has failed either way by now; the flag only decides whether the message names the
    // backup.
    if (backupFailed)
        return SaveFailed(path, "its previous version could not be kept as \"" + BareName(backup) + "\": " + why);
    return SaveFailed(path, why);
}

}  // namespace klunk
