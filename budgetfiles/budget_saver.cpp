#include "budgetfiles/budget_saver.h"

#include "budgetfiles/budget_format.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace klunk {

namespace {
constexpr std::string_view kTempSuffix = ".klunk-saving";
}  // namespace

std::string WriteFileSafely(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status old = fs::status(path, ec);
    const bool replacing = fs::exists(old);
    // Renaming over a file needs only a writable folder; a read-only budget must stay protected anyway.
    if (replacing && (old.permissions() & fs::perms::owner_write) == fs::perms::none)
        return "the file is read-only";
    if (replacing && !fs::is_regular_file(old))
        return "a folder or other non-file has that name";

    const std::string temp = path + std::string(kTempSuffix);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return "a new file could not be created in its folder";
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        out.close();
        if (out.fail()) {
            fs::remove(temp, ec);
            return "writing failed (the disk may be full)";
        }
    }
    if (replacing)
        fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, path, ec);
    if (ec) {
        const std::string why = "the new file could not replace the old one (" + ec.message() + ")";
        std::error_code ignored;
        fs::remove(temp, ignored);
        return why;
    }
    return {};
}

std::string SaveBudgetFile(const std::string& path, const Ledger& ledger)
{
    const std::string why = WriteFileSafely(path, WriteBudget(ledger));
    if (why.empty())
        return {};
    return "The budget could not be saved to \"" + path + "\": " + why + ".\rThe file that was there is unchanged.";
}

}  // namespace klunk
