#pragma once
// Years kept: a month file of an earlier year is never overwritten. Before a save replaces "fenwix.jan" of last
// year, that file is kept whole, under its own name, in the folder of its year beside the home folder's files
// ("<home>/2026/fenwix.jan"); the year view and the year CSV read a year from those folders and from the home
// folder's files of that year. The year of a file is its stamp's (file_year.h).

#include "budgetfiles/file_year.h"

#include <array>
#include <string>
#include <vector>

namespace klunk {

// The name of a year's folder in the home folder: the year's four digits.
std::string YearFolderName(int year);

// What a save to `fileName` in the home folder does with the file already there.
struct YearSave {
    enum class Kind {
        Replace,          // no month file there, one of the save's own year or later, a copy of the default budget
                          // never saved as this month, or not a month: the .bak rule
        KeepEarlierYear,  // a month file of `fileYear`, earlier than `saveYear`: kept in its year's folder first
        NoDate,           // a month file whose year its stamp does not tell: replaced as before, never moved
    };
    Kind kind = Kind::Replace;
    int fileYear = 0;
    int saveYear = 0;      // the year of the month saved today
    std::string question;  // for KeepEarlierYear and NoDate: the confirmation, local text; Yes goes on
};
YearSave PlanYearSave(const std::string& homePath, const std::string& fileName, const CalendarDate& today);

// Keeps the home folder's `fileName` in the folder of `year` under its own name, making the folder when it is not
// there: a second name for the file (or a synced copy), so at no moment is it in neither place. A name already
// taken there by another file, or a folder that cannot be made, changes nothing. Empty on success, otherwise the
// message for the person (local text), which says that nothing was saved.
std::string KeepInYearFolder(const std::string& homePath, const std::string& fileName, int year);

// "January 2026" when the loaded month file (`ledger` as loaded from `fileName`) belongs to an earlier year than a
// save of that month today would; empty otherwise.
std::string EarlierYearOfLoaded(const std::string& fileName, const Ledger& ledger, const CalendarDate& today);

// The files of one year: those kept in its folder, and the home folder's own that belong to it. A home file whose
// year cannot be told counts for `thisYear` (today's), where the person sees it. Full paths; empty where none.
struct MonthPaths {
    std::string budget;
    std::string sheet;
};
using YearPaths = std::array<MonthPaths, 12>;
YearPaths YearFilePaths(const std::string& homePath, int year, int thisYear);

// Every year that holds a month, ascending: the years of the home folder's month files and of the year folders
// that hold one.
std::vector<int> YearsWithMonths(const std::string& homePath, int thisYear);

}  // namespace klunk
