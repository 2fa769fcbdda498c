#pragma once
// A budget as CSV for spreadsheets and scripts (UTF-8, RFC 4180): a header row "Kind,Item,Amount", one row per
// income and expense item in ledger order, then the three totals. Amounts are cents with a dot, as the totals
// count them, so each column adds up to its total.

#include "ledger/ledger.h"

#include <string>
#include <string_view>

namespace klunk {

// The CSV of a ledger whose totals are computed (RecomputeTotals); each amount is what the ledger counts for it. Rows
// are taken as the totals scan them: income from row 2 to the first "e", "n" or "f" row, expenses from the first "e" or
// "f" row to the end row. Every record ends with CR LF.
std::string LedgerCsv(const Ledger& ledger);

// One CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

// Whole cents as a CSV amount: a dot and two decimals, no grouping, whatever the locale ("-1234.56").
std::string CsvCents(Cents cents);

// Single-byte ledger text (Windows-1252) as UTF-8.
std::string Windows1252ToUtf8(std::string_view text);

// What `klunk --export-csv FILE` prints and how it ends.
struct CsvExport {
    int exitCode = 0;
    std::string csv;    // for standard output
    std::string error;  // for standard error, one line per line of the message, empty when all went well
};

// Reads the budget file `file`, a path or a bare name (no "/") looked up in `homePath` (the home folder with its
// trailing separator, or empty for the current folder), without creating or changing any file. A missing,
// unreadable or damaged file gives exit code 1 and the loader's message. A file whose only fault is amounts (no
// plain amount, or beyond the limit) is written as every view counts it, its message on standard error, exit 0.
CsvExport ExportBudgetCsv(const std::string& file, const std::string& homePath);

}  // namespace klunk
