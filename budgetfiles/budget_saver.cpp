#include "budgetfiles/budget_saver.h"

#include "budgetfiles/budget_format.h"

#include <cstdint>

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
    const std::string bytes = WriteBudget(ledger);
    // The previous version is kept whole, however large: it may hold rows a damaged file's load left out.
    const FileBytes previous = ReadRegularFile(path, SIZE_MAX);
    if (previous.status == FileBytes::Status::Unreadable)
        return SaveFailed(path, "the file that is there could not be read to keep it (" + previous.why + ")");
    if (previous.status != FileBytes::Status::Read) {
        const std::string why = WriteFileSafely(path, bytes);
        return why.empty() ? std::string() : SaveFailed(path, why);
    }

    const std::string backup = path + std::string(kPreviousSuffix);
    // A link at the .bak name is replaced, never followed: the backup goes nowhere else.
    const FileToWrite files[] = {{backup, previous.bytes, AtALink::Replace}, {path, bytes, AtALink::WriteThrough}};
    std::size_t failed = 0;
    const std::string why = WriteFilesSafely(files, 2, &failed);
    if (why.empty())
        return {};
    if (failed == 0)
        return SaveFailed(path, "its previous version could not be kept as \"" + BareName(backup) + "\": " + why);
    return SaveFailed(path, why);
}

}  // namespace klunk
