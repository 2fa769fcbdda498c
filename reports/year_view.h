#pragma once
// The year at a glance: each month's budget beside its spend-down sheet, what was planned against what is left,
// and for one month the same item by item. Read-only: the files are read through the budget loader as they stand,
// never created or changed. Every amount is whole cents by the ledger's rounding, so each column adds up.
// Rules may include other rules: this one reads budget files (budgetfiles/) and lays out like the listing.

#include "budgetfiles/years_kept.h"
#include "ledger/ledger.h"
#include "reports/report_colours.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klunk {

// One budget file of the year as it was read.
struct YearFile {
    enum class State {
        Missing,  // no file of that name
        Read,     // `ledger` holds it, totals computed; `message` names amounts counted as it says, if any
        Damaged,  // damaged, oversized, not a plain file or unreadable: `message` is the loader's text
    };
    State state = State::Missing;
    std::string message;  // local text, its lines joined by a carriage return
    Ledger ledger;
};

// Reads a budget file as it stands; never creates or changes a file. An empty path is a month not kept.
YearFile ReadYearFile(const std::string& path);

struct YearMonthFiles {
    YearFile budget;  // "fenwix." + code
    YearFile sheet;   // "spnd." + code
};
using YearFiles = std::array<YearMonthFiles, 12>;

// The twelve budgets and sheets of `year` (`homePath` with its separator, or "" for the current folder): those kept
// in the year's folder and the home folder's own of that year, a home file of no known year counting for
// `thisYear` (YearFilePaths).
YearFiles ReadYearFiles(const std::string& homePath, int year, int thisYear);

// The nearest year of `years` (ascending) before `year` (step -1) or after it (step 1); nothing when there is none.
std::optional<int> NeighbourYear(const std::vector<int>& years, int year, int step);

// The columns of a month line, in order.
enum YearColumn { kYearIncome, kYearExpenses, kYearBalance, kYearLeft, kYearSpent, kYearColumnCount };
// Cents per column; no value shows a dash (and an empty CSV field).
using YearFigures = std::array<std::optional<Cents>, kYearColumnCount>;

struct YearMonth {
    std::string label;  // "JAN" … "DEC"
    std::string name;   // "January" … "December"
    YearFigures figures;
    std::vector<std::string> messages;  // a file of the month could not be read: shown instead of its figures
    std::vector<std::string> notes;     // amounts a file of the month names: shown below its figures
};

// Spent is planned less left, the side that is missing (a dash) counting as zero, so that every column of the view
// adds up and the year's Spent is its Expenses less its Left. No side at all: no spent.
std::optional<Cents> SpentCents(const std::optional<Cents>& planned, const std::optional<Cents>& left);

// One expense item of the chosen month. Planned comes from the budget, left from the sheet, spent is SpentCents; an
// item on one side only has a dash on the other.
struct YearItem {
    std::string name;  // ledger text, trailing blanks dropped
    std::optional<Cents> planned;
    std::optional<Cents> left;
    std::optional<Cents> spent;
    bool overspent() const { return left && *left < 0; }
    bool operator==(const YearItem&) const = default;
};

struct YearView {
    int year = 0;  // the year shown, named in the title; 0 names none
    std::array<YearMonth, 12> months;
    YearFigures totals;  // per column, over the months that have a figure there
    int itemMonth = -1;  // 0 … 11, or -1 when no month has a budget or a sheet
    std::vector<YearItem> items;
    std::vector<std::string> itemMessages;  // the item month's files that could not be read
    bool anyRead = false;                   // some budget or sheet of the year was read
};

// The month (0 … 11) a budget file name belongs to, "fenwix.mar" and "spnd.mar" both giving 2; -1 for the default
// budget or any other name.
int MonthOfFile(std::string_view fileName);

// The month lines, the totals, and the items of `chosenMonth` (0 … 11); for -1 the latest month with a sheet,
// else the latest with a budget.
YearView BuildYearView(const YearFiles& files, int chosenMonth);

// Expense items of a budget and its sheet (either may be null), paired by name in the budget's order, a name
// that comes twice pairing in order; then the items found only on the sheet, in its order.
std::vector<YearItem> MatchItems(const Ledger* budget, const Ledger* sheet);

// Colours of the view: the listing's.
inline constexpr std::uint32_t kYearDashColour = Rgb(128, 128, 128);
inline constexpr std::uint32_t kYearMessageColour = Rgb(255, 0, 0);

// The view as rows of texts, one row a line (a row without cells is an empty line). Positions in the units of
// `width` (pixels on the screen, twips on paper): a row's label at 0, each amount ending at its column's right
// edge; messages start at `messageX` and wrap at `right`.
struct YearCell {
    int x = 0;
    std::string text;
    std::uint32_t colour = 0;
    bool localText = false;  // a message in the local encoding; anything else is ledger text
    bool operator==(const YearCell&) const = default;
};
using YearRow = std::vector<YearCell>;
struct YearGeometry {
    std::array<int, kYearColumnCount> columnRight;
    int messageX = 0;
    int right = 0;
    int gap = 0;  // the least room between two texts of a line
};
// The 640 × 480 design, and the page in twips.
inline constexpr YearGeometry kYearScreenGeometry{{180, 290, 400, 510, 620}, 48, 620, 8};
inline constexpr YearGeometry kYearPrintGeometry{{3000, 4800, 6600, 8400, 10200}, 720, 10200, 120};
inline constexpr int kYearScreenLinesPerPage = 26;  // the listing's page: 16 pixels a line
inline constexpr int kYearScreenLinePitch = 16;
inline constexpr int kYearPrintLinePitch = 240;

// What the totals count, said below them.
inline constexpr std::string_view kYearTotalsNote =
    "Each total adds up its column; a dash counts as 0, and Spent is Expenses less Left.";

// Every text of a line keeps the geometry's gap to the next and stays within the design: where the amounts are too
// wide for the columns (up to the largest totals a year can have), each month and item takes two lines.
using YearTextWidth = std::function<int(std::string_view text, bool localText)>;
std::vector<YearRow> LayoutYear(const YearView& view, const YearTextWidth& width, const YearGeometry& geometry);

// Printed lines on a page of `pageHeight` twips, 240 apart: as many as fit, a line fitting when its top plus
// `lineHeight` is at most the page height; at least one.
int YearPrintLinesPerPage(int lineHeight, int pageHeight);

// The month lines as CSV (UTF-8, CR LF, RFC 4180): "Month,Income,Expenses,Balance,Left,Spent", a record per month
// and one of totals; amounts with a dot and two decimals, empty fields where the view shows a dash.
std::string YearCsv(const YearView& view);

// What `klunk --export-year-csv [--year YYYY]` prints and how it ends: the months of `year`, read as the year view
// reads them (`thisYear` is today's). Each file that could not be read is named on standard error and its month's
// fields stay empty; exit code 1, and no CSV, when no month of that year is kept or none could be read.
struct YearCsvExport {
    int exitCode = 0;
    std::string csv;
    std::string error;
};
YearCsvExport ExportYearCsv(const std::string& homePath, int year, int thisYear);

}  // namespace klunk
