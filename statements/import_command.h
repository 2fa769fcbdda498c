#pragma once
// `klunk --import FILE --month mar`: a statement's spending onto that month's spend-down sheet, without a display.

#include "budgetfiles/file_year.h"
#include "statements/spending.h"

#include <functional>
#include <string>

namespace klunk {

struct ImportCommandResult {
    int exitCode = 0;  // 0 done (even when nothing was new), 1 nothing could be read or written
    std::string out;   // the summary
    std::string err;   // the left-out lines and the failures
};

// The home folder's rules and taken record, and the sheet's year: the pieces the command and the program share.
std::string ReadHomeText(const std::string& path, std::size_t limit);
std::vector<PayeeRule> ReadRulesFile(const std::string& homePath);
std::string TakenRecordPath(const std::string& homePath, std::string_view sheetName);
std::set<std::string> ReadTakenFile(const std::string& homePath, std::string_view sheetName);
// The taken record with `keys` added, written safely; empty on success, else what failed.
std::string AddToTakenFile(const std::string& homePath, std::string_view sheetName,
                           const std::vector<std::string>& keys);
// A learned rule added to the end of the rules file; empty on success, else what failed.
std::string AddRuleToFile(const std::string& homePath, const PayeeRule& rule);
// The year the sheet's month belongs to: by its header date, or by today's date when it has none.
int SheetYear(const Ledger& sheet, int month, const CalendarDate& today);

ImportCommandResult ImportStatementCommand(const std::string& homePath, const std::string& statement,
                                           std::string_view monthCode, const CalendarDate& today);

}  // namespace klunk
