/*
 * Keeps month files of different years apart: the home folder holds the files in use, and folders
 * named by a four-digit year hold earlier ones. Before a save, PlanYearSave compares the year of
 * the file about to be replaced with the year being saved and words the question; after a yes,
 * KeepInYearFolder puts the old file in its year's folder. YearsWithMonths and YearFilePaths read
 * the same layout back, finding which years have files and where each one lies. Both look in the
 * home folder before the year folders.
 */
#include "budgetfiles/years_kept.h"

#include "budgetfiles/budget_names.h"
#include "files/safe_files.h"

#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace klunk {

namespace {
std::string MonthNameOfNumber(int month)
{
    // The month must be 1 to 12, since it indexes the table directly; callers turn away month 0
    // first.
    return std::string(kMonthCodes[std::size_t(month - 1)].name);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    // lstat looks at the entry itself, so a link counts as present even when its target is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

// The year a home folder's month file counts for: its stamp's, or this year's when the stamp tells none.
std::optional<int> HomeFileYear(const std::string& path, int month, int thisYear)
{
    const FileStamp stamp = ReadFileStamp(path, month);
    switch (stamp.state) {
    case FileStamp::State::Missing: return std::nullopt;
    case FileStamp::State::Dated: return stamp.year;
    case FileStamp::State::Unreadable:
    case FileStamp::State::Copy:
    case FileStamp::State::NoDate: break;
    }
    return thisYear;
}

bool IsYearName(std::string_view name)
{
    if (name.size() != 4)
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    // The digits are compared as characters, so signs and spaces are refused as well as letters,
    // and a name that passes can go to std::stoi without throwing.
    return name != "0000";
}

template <typename Visit> void ForEachMonthFile(Visit visit)
{
    // Visits 24 names, the budget and then the spend-down sheet of each month; the flag is true
    // for a sheet.
    for (int m = 1; m <= 12; ++m) {
        const std::string_view code = kMonthCodes[std::size_t(m - 1)].code;
        visit(m, MonthlyFileName(code), false);
        visit(m, SpendDownFileName(code), true);
    }
}
}  // namespace

std::string YearFolderName(int year)
{
    std::string digits = std::to_string(year);
    // Pads to four digits, so 987 becomes "0987", a name IsYearName accepts. The size test keeps
    // the unsigned subtraction from wrapping when a year has more than four digits.
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

YearSave PlanYearSave(const std::string& homePath, const std::string& fileName, const CalendarDate& today)
{
    YearSave plan;
    const int month = MonthNumberOfFile(fileName);
    // A name that belongs to no month has no year to compare, so the plan is returned as it was
    // created.
    if (month == 0)
        return plan;
    plan.saveYear = YearOfMonth(month, today);
    // Reads the file that now has the name the save will write to, so this has to come before the
    // save.
    const FileStamp stamp = ReadFileStamp(homePath + fileName, month);
    const bool sheet = IsSpendDownName(fileName);
    const std::string ours = sheet ? "this sheet" : "this budget";
    if (stamp.state == FileStamp::State::NoDate) {
        plan.kind = YearSave::Kind::NoDate;
        plan.question = fileName + " holds no date that tells which year it belongs to, so it cannot be kept in a " +
                        "year folder. It will be replaced by " + ours + ", and kept as " + fileName +
                        ".bak until the next save.";
        return plan;
    }
    // Only a dated file from before the save year goes on to be kept. When saving for 2024, a
    // stamp of 2023 passes this test, while 2024 or 2025 returns here with the kind unchanged.
    if (stamp.state != FileStamp::State::Dated || stamp.year >= plan.saveYear)
        return plan;
    plan.kind = YearSave::Kind::KeepEarlierYear;
    plan.fileYear = stamp.year;
    const std::string monthName = MonthNameOfNumber(month);
    plan.question = fileName + " holds the " + (sheet ? "spend-down sheet" : "budget") + " for " + monthName + " " +
                    std::to_string(stamp.year) + ". It will be kept in the folder " + YearFolderName(stamp.year) +
                    ", and " + ours + " saved as " + monthName + " " + std::to_string(plan.saveYear) + ".";
    return plan;
}

std::string KeepInYearFolder(const std::string& homePath, const std::string& fileName, int year)
{
    const std::string folderName = YearFolderName(year);
    const std::string folder = homePath + folderName;
    const std::string nothingSaved = "\rNothing was saved, and " + fileName + " is as it was.";
    // The folder has to be there before the file can be given a name inside it.
    std::string why = MakeFolder(folder);
    if (!why.empty())
        return "The folder " + folderName + ", where " + fileName + " of " + std::to_string(year) +
               " would be kept, could not be made in the home folder \"" + homePath + "\": " + why + "." + nothingSaved;
    const std::string kept = folder + "/" + fileName;
    // Tells a name already in use in the year folder from other failures, as the two lead to
    // different outcomes below.
    bool taken = false;
    why = AddNameWithoutReplacing(homePath + fileName, kept, &taken);
    if (why.empty())
        return {};
    // A save cut short after the keeping step left the same file there: it is kept already.
    if (taken && SameBytes(homePath + fileName, kept))
        return {};
    // The bytes were not found to be the same, so the person has to settle which file stays; the
    // save stops until then.
    if (taken)
        return "The folder " + folderName + " already holds a file named " + fileName +
               ", and it differs from the one in the home folder. Neither is replaced." + nothingSaved +
               " Move or rename the file in the folder " + folderName + ", then save again.";
    return fileName + " could not be kept in the folder " + folderName + ": " + why + "." + nothingSaved;
}

std::string EarlierYearOfLoaded(const std::string& fileName, const Ledger& ledger, const CalendarDate& today)
{
    const int month = MonthNumberOfFile(fileName);
    if (month == 0)
        return {};
    const std::optional<int> year = LedgerYear(month, ledger);
    // Empty text means there is nothing to point out: the ledger tells no year, or its year is not
    // an earlier one. A March ledger of 2023, opened when March counts as 2024, gives "March
    // 2023".
    if (!year || *year >= YearOfMonth(month, today))
        return {};
    return MonthNameOfNumber(month) + " " + std::to_string(*year);
}

YearPaths YearFilePaths(const std::string& homePath, int year, int thisYear)
{
    YearPaths paths;
    const std::string folder = homePath + YearFolderName(year) + "/";
    ForEachMonthFile([&](int month, const std::string& name, bool sheet) {
        // Month 1 goes to slot 0. The path is left untouched when neither place has the file. A
        // missing home file has no year, which never equals the one asked for, so the year folder
        // is tried next.
        std::string& path = sheet ? paths[std::size_t(month - 1)].sheet : paths[std::size_t(month - 1)].budget;
        // The home folder's own file of that year comes first: it is the one in use.
        if (HomeFileYear(homePath + name, month, thisYear) == year)
            path = homePath + name;
        else if (Exists(folder + name))
            path = folder + name;
    });
    return paths;
}

std::vector<int> YearsWithMonths(const std::string& homePath, int thisYear)
{
    std::set<int> years;
    ForEachMonthFile([&](int month, const std::string& name, bool) {
        if (const std::optional<int> year = HomeFileYear(homePath + name, month, thisYear))
            years.insert(*year);
    });
    std::vector<std::string> folders;
    // An empty home path stands for the current folder, which opendir needs spelled as "."; a
    // folder that cannot be opened adds no years.
    if (DIR* dir = ::opendir(homePath.empty() ? "." : homePath.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (IsYearName(entry->d_name))
                folders.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    for (const std::string& name : folders) {
        const int year = std::stoi(name);
        // A year already found in the home folder needs no look into its year folder.
        if (years.contains(year))
            continue;
        // A year folder counts only when it holds at least one of the 24 month file names, so an
        // empty one adds no year. After the first hit, the remaining names are no longer looked
        // up.
        bool any = false;
        ForEachMonthFile(
            [&](int, const std::string& file, bool) { any = any || Exists(homePath + name + "/" + file); });
        if (any)
            years.insert(year);
    }
    // The set gives the years in ascending order, each one once.
    return {years.begin(), years.end()};
}

}  // namespace klunk
