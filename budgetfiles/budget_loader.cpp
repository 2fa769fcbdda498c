#include "budgetfiles/budget_loader.h"

#include "budgetfiles/budget_names.h"
#include "budgetfiles/budget_saver.h"
#include "budgetfiles/file_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

std::optional<std::string> ReadBytes(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))  // opens on some systems, then reads as empty
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string FolderForMessage(const std::string& homePath)
{
    if (!homePath.empty())
        return homePath;
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();
    return ec ? std::string("the current folder") : current;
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
        const std::optional<std::string> bytes = ReadBytes(homePath + source);
        if (!bytes) {
            if (source == kDefaultBudgetFile && !std::filesystem::exists(homePath + source, ec))
                return Failed(result, LoadOutcome::DefaultMissing,
                              "The default budget \"fenwix.dat\" was not found in the folder \"" +
                                  FolderForMessage(homePath) + "\".\rKLUNK needs it to make \"" + currentFile +
                                  "\" and will now end.");
            return Failed(result, LoadOutcome::Unreadable,
                          "The budget file \"" + homePath + source + "\" could not be read.");
        }
        const std::string why = WriteFileSafely(path, CopyUnpadded(*bytes));
        if (!why.empty())
            return Failed(result, LoadOutcome::Unreadable,
                          "The budget file \"" + path + "\" could not be made from \"" + source + "\": " + why + ".");
        result.created = true;
    }

    const LoadResult loaded = LoadBudgetFile(path, ledger);
    result.outcome = loaded.outcome;
    result.message = loaded.message;
    return result;
}

LoadResult LoadBudgetFile(const std::string& path, Ledger& ledger)
{
    ClearItems(ledger);
    LoadResult result;
    const std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes)
        return Failed(result, LoadOutcome::Unreadable, "The budget file \"" + path + "\" could not be read.");
    const LoadReport report = FillLedger(*bytes, ledger);
    if (!report.ok())
        result.message = "The budget file \"" + path + "\" is damaged.\r" + report.message;
    return result;
}

}  // namespace klunk
