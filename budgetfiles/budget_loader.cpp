#include "budgetfiles/budget_loader.h"

#include "budgetfiles/budget_names.h"
#include "budgetfiles/budget_saver.h"
#include "files/file_list.h"
#include "files/safe_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace klunk {

namespace {
std::string_view LastChars(std::string_view text, std::size_t count)
{
    return text.size() <= count ? text : text.substr(text.size() - count);
}

bool Listed(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The damaged-file message for a file that cannot be loaded at all.
std::string Damaged(const std::string& path, const std::string& why)
{
    return "The budget file \"" + path + "\" is damaged.\r" + why;
}

std::string FolderForMessage(const std::string& homePath)
{
    if (!homePath.empty())
        return homePath;
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();
    return ec ? std::string("the current folder") : current;
}

// Why a budget file that was not read as a file could not be used, ending with what that meant: a non-file and
// a link that leads nowhere are named as what they are.
std::string NotReadText(const std::string& path, const FileBytes& bytes, const std::string& consequence)
{
    if (bytes.status == FileBytes::Status::NotAFile)
        return Damaged(path, "It is " + bytes.why + ", not a file, so " + consequence + ".");
    if (bytes.status == FileBytes::Status::Missing && !bytes.why.empty())
        return "The budget file \"" + path + "\" is " + bytes.why + ", so " + consequence + ".";
    return "The budget file \"" + path + "\" could not be read" + (bytes.why.empty() ? "" : " (" + bytes.why + ")") +
           ".";
}

LoadResult Failed(LoadResult result, LoadOutcome outcome, std::string message)
{
    result.outcome = outcome;
    result.message = std::move(message);
    return result;
}
}  // namespace

LoadResult LoadBudgetFiles(const std::string& homePath, const std::string& currentFile, Ledger& ledger)
{
    ClearItems(ledger);
    LoadResult result;
    const std::string extension(LastChars(currentFile, 3));
    const std::vector<std::string> names = ListFiles(homePath, "*." + extension);
    result.spendDown = IsSpendDownName(currentFile);
    const std::string path = homePath + currentFile;

    // The listing ignores case but the comparison does not; a file that the listing missed yet that exists
    // (the same name in other letters on a case-blind disk) is loaded, never overwritten.
    std::error_code ec;
    if (!Listed(names, currentFile) && !std::filesystem::exists(path, ec)) {
        std::string source;
        if (result.spendDown) {
            source = "fenwix" + std::string(LastChars(currentFile, 4));
            if (!Listed(names, source))
                return Failed(result, LoadOutcome::MonthBudgetMissing, std::string(kMonthBudgetMissingText));
        } else {
            source = std::string(kDefaultBudgetFile);
        }
        const std::string sourcePath = homePath + source;
        const FileBytes bytes = ReadRegularFile(sourcePath, kMaxBudgetFileSize);
        // Only a default budget that is not there at all ends the program; a link at its name is named.
        if (bytes.status == FileBytes::Status::Missing && bytes.why.empty() && source == kDefaultBudgetFile)
            return Failed(result, LoadOutcome::DefaultMissing,
                          "The default budget \"fenwix.dat\" was not found in the folder \"" +
                              FolderForMessage(homePath) + "\".\rKLUNK needs it to make \"" + currentFile +
                              "\" and will now end.");
        if (bytes.status != FileBytes::Status::Read)
            return Failed(result, LoadOutcome::Unreadable,
                          NotReadText(sourcePath, bytes, "\"" + currentFile + "\" was not made from it"));
        // A cut copy would pass for a whole budget.
        if (bytes.cut)
            return Failed(result, LoadOutcome::Unreadable,
                          Damaged(sourcePath, "It is larger than any budget (over 64 KB), so \"" + currentFile +
                                                  "\" was not made from it."));
        const std::string why = WriteFileSafely(path, CopyUnpadded(bytes.bytes));
        if (!why.empty())
            return Failed(result, LoadOutcome::Unreadable,
                          "The budget file \"" + path + "\" could not be made from \"" + source + "\": " + why + ".");
        result.created = true;
    }

    const LoadResult loaded = LoadBudgetFile(path, ledger);
    result.outcome = loaded.outcome;
    result.message = loaded.message;
    result.amountsOnly = loaded.amountsOnly;
    return result;
}

LoadResult LoadBudgetFile(const std::string& path, Ledger& ledger)
{
    ClearItems(ledger);
    LoadResult result;
    const FileBytes bytes = ReadRegularFile(path, kMaxBudgetFileSize);
    if (bytes.status != FileBytes::Status::Read)
        return Failed(result, LoadOutcome::Unreadable, NotReadText(path, bytes, "nothing was read from it"));
    const LoadReport report = FillLedger(bytes.bytes, ledger, bytes.cut);
    if (!report.ok())
        result.message = Damaged(path, report.message);
    result.amountsOnly = report.amountsOnly;
    return result;
}

}  // namespace klunk
