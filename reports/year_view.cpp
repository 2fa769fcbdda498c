/*
 * Reads a year's monthly budgets and spend-down sheets, combines them into one table and turns
 * that into positioned text or CSV. ReadYearFiles loads two files a month, BuildYearView makes
 * figures, totals and items of them, and LayoutYear places these for whatever text measure and
 * geometry it is given, trying a second arrangement when the first is crowded. ExportYearCsv takes
 * the same path but ends in YearCsv, with no layout. Amounts stay whole cents throughout, and a
 * missing one stays an empty optional, distinct from zero. Months are indexes 0 to 11 in the
 * paths, the files, the view and the month codes alike.
 */
#include "reports/year_view.h"

#include "budgetfiles/budget_loader.h"
#include "budgetfiles/budget_names.h"
#include "budgetfiles/csv_export.h"
#include "reports/listing_layout.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace klunk {

namespace {

// Item names are matched by equality between two files, so padding must not make them differ. A
// name of blanks alone becomes empty.
std::string TrimTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

struct ExpenseRow {
    std::string name;
    Cents cents = 0;
};

// The expense rows the ledger's totals count, so a month's expenses are the sum of its item lines.
std::vector<ExpenseRow> ExpenseItems(const Ledger& ledger)
{
    std::vector<ExpenseRow> rows;
    // The span's end is exclusive.
    const RowSpan span = ExpenseRows(ledger);
    for (int r = span.first; r < span.end; ++r)
        rows.push_back({TrimTrailingBlanks(ledger.Items[r].ItemName), AmountCents(ledger.Items[r].Amount)});
    return rows;
}

// The pointer leads into `file` and is good only as long as that lives. Null stands for a file
// that is absent as well as for a damaged one.
const Ledger* IfRead(const YearFile& file)
{
    return file.state == YearFile::State::Read ? &file.ledger : nullptr;
}

// One damaged file is enough to withhold the whole month, since Spent needs both sides.
bool AnyDamaged(const YearMonthFiles& month)
{
    return month.budget.state == YearFile::State::Damaged || month.sheet.state == YearFile::State::Damaged;
}

// The messages of the month's files in `state`: the damaged ones', or the amounts a read file names.
std::vector<std::string> Messages(const YearMonthFiles& month, YearFile::State state = YearFile::State::Damaged)
{
    std::vector<std::string> messages;
    // The budget's message comes before the sheet's. A file without a message adds nothing, so a
    // damaged month can give an empty list.
    for (const YearFile* file : {&month.budget, &month.sheet})
        if (file->state == state && !file->message.empty())
            messages.push_back(file->message);
    return messages;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    // Only ASCII letters change, whatever the locale, so the bytes of UTF-8 characters are left
    // alone.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The start of the next character of UTF-8 text (paths in messages are the file system's bytes).
std::size_t NextCharacter(std::string_view text, std::size_t at)
{
    // Moves on by at least one byte, so from the last character it gives the size and from the end
    // one past it. Callers check their position first or pass the result only as a length to
    // `substr`, which clamps it.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

// A message as lines no wider than `available`: broken at its line ends, then between words; a word wider than a
// line (a long path) is broken between characters.
std::vector<std::string> WrapMessage(std::string_view message, int available, const YearTextWidth& width)
{
    std::vector<std::string> lines;
    // Measured as local text because RowMaker::messages marks these cells so; measuring and
    // drawing must agree.
    const auto fits = [&](std::string_view text) { return width(text, true) <= available; };
    std::size_t start = 0;
    while (start <= message.size()) {
        const std::size_t end = std::min(message.find_first_of("\r\n", start), message.size());
        const std::string_view paragraph = message.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            // Two blanks in a row give an empty word, which keeps the inner blank. At the start of
            // a line it joins to nothing and the blank is dropped.
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            std::string_view word = paragraph.substr(at, space - at);
            at = space + 1;
            const std::string joined = line.empty() ? std::string(word) : line + ' ' + std::string(word);
            if (fits(joined)) {
                line = joined;
                continue;
            }
            // What was gathered so far goes out first, so that a long word's pieces follow it in
            // order.
            if (!line.empty())
                lines.push_back(std::move(line));
            line.clear();
            // Each round cuts off the longest beginning that fits. If four characters fit,
            // "abcdefghij" gives "abcd" and "efgh", and "ij" stays as the line the next word may
            // join.
            while (!fits(word)) {
                // At least one character is taken even if it is too wide, or the loop would never
                // end.
                std::size_t cut = NextCharacter(word, 0);
                for (std::size_t next = NextCharacter(word, cut); cut < word.size() && fits(word.substr(0, next));
                     next = NextCharacter(word, next))
                    cut = next;
                // A single character wider than the line cannot be cut further and is kept as it
                // is.
                if (cut >= word.size())
                    break;
                lines.emplace_back(word.substr(0, cut));
                word.remove_prefix(cut);
            }
            line = std::string(word);
        }
        // Empty paragraphs leave no line, so an empty message gives none at all.
        if (!line.empty())
            lines.push_back(std::move(line));
        if (end == message.size())
            break;
        // A CR LF pair is one line end.
        start = end + (message.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::uint32_t AmountColour(Cents cents)
{
    return cents < 0 ? kListingNegativeBalanceColour : kListingAmountColour;
}

// Builds the cells of a line with their x settled at once. It keeps references to the measure and
// the geometry, so it must not outlive them.
class RowMaker {
public:
    RowMaker(const YearTextWidth& width, const YearGeometry& geometry) : m_width(width), m_geometry(geometry) {}

    void label(YearRow& row, std::string text, std::uint32_t colour) const
    {
        row.push_back({0, std::move(text), colour, false});
    }
    void rightAligned(YearRow& row, int right, std::string text, std::uint32_t colour) const
    {
        // A text too wide for its place gets a negative x on purpose of no clamp here: Crowded
        // looks for just that.
        const int x = right - m_width(text, false);
        row.push_back({x, std::move(text), colour, false});
    }
    void amount(YearRow& row, int right, const std::optional<Cents>& cents, std::uint32_t colour) const
    {
        // The dash says that there is no figure; an amount of zero is printed as an amount.
        if (!cents)
            rightAligned(row, right, "-", kYearDashColour);
        else
            rightAligned(row, right, FormatCents(*cents), colour);
    }
    // The messages from `x`, the first line on `row`, the rest on rows of their own below it.
    void messages(std::vector<YearRow>& rows, YearRow row, int x, const std::vector<std::string>& messages,
                  std::uint32_t colour = kYearMessageColour) const
    {
        // Covers all the messages, not each one: only the very first line shares the row passed
        // in, which may already hold a label.
        bool first = true;
        for (const std::string& message : messages) {
            for (std::string& line : WrapMessage(message, m_geometry.right - x, m_width)) {
                if (!first) {
                    rows.push_back(std::move(row));
                    // The row was moved from and has to be emptied before it is used again.
                    row = {};
                }
                row.push_back({x, std::move(line), colour, true});
                first = false;
            }
        }
        // Runs even when no message gave a line, so a label in the row is not lost.
        rows.push_back(std::move(row));
    }

private:
    const YearTextWidth& m_width;
    const YearGeometry& m_geometry;
};

// The widest amount the view shows, with the widest heading of an amount column.
int Widest(const YearTextWidth& width, const std::vector<std::optional<Cents>>& figures,
           std::initializer_list<const char*> headings)
{
    int widest = 0;
    // Missing figures are skipped; their dash is not measured.
    for (const std::optional<Cents>& cents : figures)
        if (cents)
            widest = std::max(widest, width(FormatCents(*cents), false));
    for (const char* heading : headings)
        widest = std::max(widest, width(heading, false));
    return widest;
}

// The widest amount of the month lines and the totals, and of the items, each with its column headings.
int WidestMonthFigure(const YearView& view, const YearTextWidth& width)
{
    // The totals are measured too, as a sum can be wider than any month's amount.
    std::vector<std::optional<Cents>> figures(view.totals.begin(), view.totals.end());
    for (const YearMonth& month : view.months)
        figures.insert(figures.end(), month.figures.begin(), month.figures.end());
    return Widest(width, figures, {"Income", "Expenses", "Balance", "Left", "Spent"});
}

int WidestItemFigure(const YearView& view, const YearTextWidth& width)
{
    std::vector<std::optional<Cents>> figures;
    for (const YearItem& item : view.items)
        figures.insert(figures.end(), {item.planned, item.left, item.spent});
    return Widest(width, figures, {"Planned", "Left", "Spent"});
}

// Whether any text of a line runs into the next one (closer than the gap) or off the design.
bool Crowded(const std::vector<YearRow>& rows, const YearTextWidth& width, const YearGeometry& geometry)
{
    for (const YearRow& row : rows) {
        // Each cell as its start and end in pixels.
        std::vector<std::pair<int, int>> spans;
        for (const YearCell& cell : row)
            spans.emplace_back(cell.x, cell.x + width(cell.text, cell.localText));
        // Sorted by start, so comparing each text with the one before it is enough. Cells need not
        // come in that order, as a wide amount can start left of its label.
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].first < 0 || spans[i].second > geometry.right)
                return true;
            // A space of exactly the gap is enough. With a gap of 8, a text ending at 90 crowds
            // one starting at 95 but not one at 98.
            if (i > 0 && spans[i - 1].second + geometry.gap > spans[i].first)
                return true;
        }
    }
    return false;
}

// The view laid out on one line a month, each amount at its column; or, `stacked`, on two lines a month (Income,
// Expenses and Balance; then Left and Spent under Expenses and Balance), on a grid as wide as the widest amount,
// for amounts too wide for the columns. Stacked, the items take a grid of their own, as wide as their widest
// amount, and a name too long for the line has a line of its own above its amounts.
std::vector<YearRow> LayoutYearAs(const YearView& view, const YearTextWidth& width, const YearGeometry& geometry,
                                  bool stacked)
{
    const RowMaker make(width, geometry);
    std::array<int, kYearColumnCount> right = geometry.columnRight;
    // On single lines the items share the months' last three columns.
    std::array<int, 3> itemRight = {right[kYearBalance], right[kYearLeft], right[kYearSpent]};
    if (stacked) {
        // Right edges one pitch apart leave at least the gap between even the widest amounts. For
        // a right edge of 600, a widest amount of 90 and a gap of 10, Income ends at 400, Expenses
        // and Left at 500, Balance and Spent at 600.
        const int pitch = WidestMonthFigure(view, width) + geometry.gap;
        right = {geometry.right - 2 * pitch, geometry.right - pitch, geometry.right, geometry.right - pitch,
                 geometry.right};
        const int itemPitch = WidestItemFigure(view, width) + geometry.gap;
        itemRight = {geometry.right - 2 * itemPitch, geometry.right - itemPitch, geometry.right};
    }
    std::vector<YearRow> rows;
    // A line's cells from column `c` on: stacked, Left starts a row of its own.
    const auto nextColumn = [&](YearRow& row, int c) {
        // Must be called before the cell of column `c` is added, so that the first three figures
        // are already in the row that goes out.
        if (stacked && c == kYearLeft) {
            rows.push_back(std::move(row));
            row = {};
        }
    };

    YearRow title;
    make.label(title, view.year > 0 ? "The Year " + YearFolderName(view.year) + " at a Glance" : "The Year at a Glance",
               kListingHeaderColour);
    rows.push_back(std::move(title));
    YearRow heads;
    make.label(heads, "Month", kListingHeaderColour);
    const char* const headings[kYearColumnCount] = {"Income", "Expenses", "Balance", "Left", "Spent"};
    for (int c = 0; c < kYearColumnCount; ++c) {
        nextColumn(heads, c);
        make.rightAligned(heads, right[c], headings[c], kListingHeaderColour);
    }
    rows.push_back(std::move(heads));

    // Completes a row that already has its label and adds it to `rows`; the caller's row is used
    // up.
    const auto figures = [&](YearRow& row, const YearFigures& f) {
        for (int c = 0; c < kYearColumnCount; ++c) {
            nextColumn(row, c);
            const bool balance = c == kYearBalance;
            // Only Balance has colours of its own for zero and above; the other columns just set
            // negative amounts apart.
            const std::uint32_t colour = !f[c]     ? kYearDashColour
                                         : balance ? BalanceColour(CentsValue(*f[c]))
                                                   : AmountColour(*f[c]);
            make.amount(row, right[c], f[c], colour);
        }
        rows.push_back(std::move(row));
    };
    for (const YearMonth& month : view.months) {
        YearRow row;
        make.label(row, month.label, kListingNameColour);
        // Messages take the place of the amounts on the month's line, while notes come below
        // amounts that still count.
        if (!month.messages.empty()) {
            make.messages(rows, std::move(row), geometry.messageX, month.messages);
        } else {
            figures(row, month.figures);
        }
        if (!month.notes.empty())
            make.messages(rows, {}, geometry.messageX, month.notes);
    }
    YearRow total;
    make.label(total, "Total", kListingTotalsColour);
    figures(total, view.totals);
    // What the totals count, in the line that parts them from the items.
    make.messages(rows, {}, 0, {std::string(kYearTotalsNote)}, kYearDashColour);

    // Without a month to show, the view ends with the totals and their note.
    if (view.itemMonth < 0)
        return rows;
    // Stacked, a label keeps the line of its amounts when it ends a gap before them, else takes a line above.
    const auto labelled = [&](YearRow label, YearRow amounts) {
        // The left edge of the leftmost amount.
        int first = geometry.right;
        for (const YearCell& cell : amounts)
            first = std::min(first, cell.x);
        const YearCell& name = label.front();
        // With a gap of 10, a name 240 wide stays beside amounts that start at 255 and moves above
        // those that start at 246. On single lines nothing moves: the overlap has to remain for
        // Crowded to find, which brings on the stacked layout.
        if (stacked && name.x + width(name.text, name.localText) + geometry.gap > first) {
            rows.push_back(std::move(label));
            rows.push_back(std::move(amounts));
            return;
        }
        label.insert(label.end(), amounts.begin(), amounts.end());
        rows.push_back(std::move(label));
    };
    YearRow itemLabel;
    make.label(itemLabel, "Items of " + view.months[view.itemMonth].name, kListingHeaderColour);
    YearRow itemHeads;
    const char* const itemHeadings[] = {"Planned", "Left", "Spent"};
    for (int i = 0; i < 3; ++i)
        make.rightAligned(itemHeads, itemRight[i], itemHeadings[i], kListingHeaderColour);
    labelled(std::move(itemLabel), std::move(itemHeads));
    // A damaged month has messages in place of items.
    if (!view.itemMessages.empty()) {
        make.messages(rows, {}, 0, view.itemMessages);
        return rows;
    }
    for (const YearItem& item : view.items) {
        YearRow label;
        // An overspent item is red throughout, its name and each amount it has, even the positive
        // ones.
        const bool over = item.overspent();
        make.label(label, item.name, over ? kListingNegativeBalanceColour : kListingExpenseNameColour);
        YearRow row;
        const std::optional<Cents>* amounts[] = {&item.planned, &item.left, &item.spent};
        for (int i = 0; i < 3; ++i) {
            const std::optional<Cents>& cents = *amounts[i];
            const std::uint32_t colour = !cents ? kYearDashColour
                                         : over ? kListingNegativeBalanceColour
                                                : AmountColour(*cents);
            make.amount(row, itemRight[i], cents, colour);
        }
        labelled(std::move(label), std::move(row));
    }
    return rows;
}

}  // namespace

std::optional<Cents> SpentCents(const std::optional<Cents>& planned, const std::optional<Cents>& left)
{
    // With one side present the other counts as zero: 50000 planned and 12000 left give 38000
    // spent, a plan alone gives 50000, and a sheet alone gives -12000. With neither there is no
    // figure.
    if (!planned && !left)
        return std::nullopt;
    return planned.value_or(0) - left.value_or(0);
}

YearFile ReadYearFile(const std::string& path)
{
    YearFile file;
    // An empty path is treated like a name that is not there: the file keeps its starting state
    // and an empty message.
    if (path.empty())
        return file;
    std::error_code ec;
    // A name that is not there is a month not kept yet, not a fault; a folder that cannot be looked into is
    // left for the loader to name.
    if (!std::filesystem::exists(path, ec) && !ec)
        return file;
    const LoadResult loaded = LoadBudgetFile(path, file.ledger);
    // Amounts the message names count as it says, as in every view: the file is read, its message kept.
    file.message = loaded.message;
    // A message is tolerated only when it concerns amounts alone; any other makes the file damaged
    // even though it loaded.
    if (loaded.outcome != LoadOutcome::Loaded || (!loaded.message.empty() && !loaded.amountsOnly)) {
        file.state = YearFile::State::Damaged;
        // Rows read before the trouble was found must not be taken for the month's.
        ClearItems(file.ledger);
        return file;
    }
    file.state = YearFile::State::Read;
    // The totals are worked out anew from the rows just read.
    RecomputeTotals(file.ledger);
    return file;
}

YearFiles ReadYearFiles(const std::string& homePath, int year, int thisYear)
{
    const YearPaths paths = YearFilePaths(homePath, year, thisYear);
    YearFiles files;
    for (std::size_t m = 0; m < files.size(); ++m) {
        files[m].budget = ReadYearFile(paths[m].budget);
        files[m].sheet = ReadYearFile(paths[m].sheet);
    }
    return files;
}

std::optional<int> NeighbourYear(const std::vector<int>& years, int year, int step)
{
    // `years` must be in ascending order for the searches, but `year` need not be among them. For
    // 3, 5, 9 the neighbours of 5 are 3 and 9, and those of 6 are 5 and 9. A step of zero counts
    // as forward.
    if (step < 0) {
        const auto before = std::lower_bound(years.begin(), years.end(), year);
        return before == years.begin() ? std::nullopt : std::optional<int>(*std::prev(before));
    }
    const auto after = std::upper_bound(years.begin(), years.end(), year);
    return after == years.end() ? std::nullopt : std::optional<int>(*after);
}

int MonthOfFile(std::string_view fileName)
{
    const auto dot = fileName.rfind('.');
    // The name must be of one of the two monthly kinds; a known code after the dot is not enough.
    // The -1 lets BuildYearView choose the month.
    if (dot == std::string_view::npos || !(IsMonthlyName(fileName) || IsSpendDownName(fileName)))
        return -1;
    const std::string_view code = fileName.substr(dot + 1);
    for (int m = 0; m < 12; ++m)
        if (kMonthCodes[m].code == code)
            return m;
    return -1;
}

std::vector<YearItem> MatchItems(const Ledger* budget, const Ledger* sheet)
{
    std::vector<YearItem> items;
    std::vector<ExpenseRow> left = sheet ? ExpenseItems(*sheet) : std::vector<ExpenseRow>();
    // Marks sheet rows already paired, so that items of the same name pair off in order. Budget
    // rows Food 300 and Food 200 against sheet rows Food 50 and Gas 10 give Food 300 with 50 left,
    // Food 200 with none, and Gas with only its 10 left.
    std::vector<bool> taken(left.size(), false);
    if (budget) {
        for (const ExpenseRow& planned : ExpenseItems(*budget)) {
            YearItem item{planned.name, planned.cents, std::nullopt, std::nullopt};
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (!taken[i] && left[i].name == planned.name) {
                    taken[i] = true;
                    item.left = left[i].cents;
                    break;
                }
            }
            items.push_back(std::move(item));
        }
    }
    // Sheet rows without a partner come after all the budget's items, in the sheet's order.
    for (std::size_t i = 0; i < left.size(); ++i)
        if (!taken[i])
            items.push_back({left[i].name, std::nullopt, left[i].cents, std::nullopt});
    // Done last, when both sides of each item are settled.
    for (YearItem& item : items)
        item.spent = SpentCents(item.planned, item.left);
    return items;
}

// Does not set the view's year, which its files do not tell; a caller that wants it in the title
// sets it afterwards.
YearView BuildYearView(const YearFiles& files, int chosenMonth)
{
    YearView view;
    // Months run upwards, so the last one to set these is the latest. Damaged months never do.
    int latestSheet = -1;
    int latestBudget = -1;
    for (int m = 0; m < 12; ++m) {
        const YearMonthFiles& month = files[m];
        YearMonth& line = view.months[m];
        line.label = Upper(kMonthCodes[m].code);
        line.name = std::string(kMonthCodes[m].name);
        const Ledger* budget = IfRead(month.budget);
        const Ledger* sheet = IfRead(month.sheet);
        // Counted before the damage check: a month with one readable file counts as read even if
        // its other file is damaged.
        view.anyRead = view.anyRead || budget || sheet;
        line.notes = Messages(month, YearFile::State::Read);
        if (AnyDamaged(month)) {
            line.messages = Messages(month);
            // Leaves the figures empty and the totals untouched. Going on with one file would
            // misstate Spent, as a plan without its sheet counts as wholly spent.
            continue;
        }
        if (budget) {
            latestBudget = m;
            const Cents income = IncomeCents(*budget);
            const Cents expenses = ExpenseCents(*budget);
            line.figures[kYearIncome] = income;
            line.figures[kYearExpenses] = expenses;
            line.figures[kYearBalance] = income - expenses;
        }
        if (sheet) {
            latestSheet = m;
            line.figures[kYearLeft] = ExpenseCents(*sheet);
        }
        if (budget || sheet)
            line.figures[kYearSpent] = SpentCents(line.figures[kYearExpenses], line.figures[kYearLeft]);
        for (int c = 0; c < kYearColumnCount; ++c)
            if (line.figures[c])
                view.totals[c] = view.totals[c].value_or(0) + *line.figures[c];
    }

    // A chosen month wins even when it has no files in this year; its item list is then empty.
    view.itemMonth = chosenMonth >= 0 && chosenMonth < 12 ? chosenMonth : latestSheet >= 0 ? latestSheet : latestBudget;
    if (view.itemMonth >= 0) {
        const YearMonthFiles& month = files[view.itemMonth];
        if (AnyDamaged(month))
            view.itemMessages = Messages(month);
        else
            view.items = MatchItems(IfRead(month.budget), IfRead(month.sheet));
    }
    return view;
}

std::vector<YearRow> LayoutYear(const YearView& view, const YearTextWidth& width, const YearGeometry& geometry)
{
    std::vector<YearRow> rows = LayoutYearAs(view, width, geometry, false);
    // The stacked rows are taken as they come, without a second check.
    if (Crowded(rows, width, geometry))
        rows = LayoutYearAs(view, width, geometry, true);
    return rows;
}

int YearPrintLinesPerPage(int lineHeight, int pageHeight)
{
    // Never less than 1, because the caller divides by the result to find a line's place on its
    // page.
    if (pageHeight < lineHeight)
        return 1;
    // The first line needs only its own height and each further one a whole pitch, hence the one
    // added.
    return std::max(1, (pageHeight - lineHeight) / kYearPrintLinePitch + 1);
}

std::string YearCsv(const YearView& view)
{
    std::string out = "Month,Income,Expenses,Balance,Left,Spent\r\n";
    const auto record = [&out](std::string_view label, const YearFigures& figures) {
        out += label;
        for (const std::optional<Cents>& cents : figures) {
            out += ',';
            // A missing figure leaves its field empty, so a month without files is its label and
            // five commas.
            if (cents)
                out += CsvCents(*cents);
        }
        out += "\r\n";
    };
    for (const YearMonth& month : view.months)
        record(month.label, month.figures);
    record("Total", view.totals);
    return out;
}

// Callers have to go by the exit code: `error` may hold messages although the CSV was made.
YearCsvExport ExportYearCsv(const std::string& homePath, int year, int thisYear)
{
    YearCsvExport result;
    const std::string where = homePath.empty() ? std::string("the current folder") : "the folder \"" + homePath + "\"";
    const std::vector<int> years = YearsWithMonths(homePath, thisYear);
    // The search relies on the years being in ascending order.
    if (!std::binary_search(years.begin(), years.end(), year)) {
        result.exitCode = 1;
        result.error = "No month of the year " + YearFolderName(year) + " is kept in " + where + ".";
        if (!years.empty()) {
            result.error += " Years with months:";
            for (std::size_t i = 0; i < years.size(); ++i)
                result.error += (i == 0 ? " " : ", ") + YearFolderName(years[i]);
            result.error += ".";
        }
        result.error += "\n";
        return result;
    }
    const YearFiles files = ReadYearFiles(homePath, year, thisYear);
    // Trouble with single files is only gathered here and does not stop the export; damaged months
    // come out with empty fields.
    for (const YearMonthFiles& month : files) {
        std::vector<std::string> messages = Messages(month);
        for (std::string& note : Messages(month, YearFile::State::Read))
            messages.push_back(std::move(note));
        for (std::string message : messages) {
            std::replace(message.begin(), message.end(), '\r', '\n');
            result.error += message + '\n';
        }
    }
    // No month is chosen because the CSV holds no items.
    const YearView view = BuildYearView(files, -1);
    if (!view.anyRead) {
        result.exitCode = 1;
        result.error += "No monthly budget or spend-down sheet could be read in " + where + ".\n";
        return result;
    }
    result.csv = YearCsv(view);
    return result;
}

}  // namespace klunk
