#include "budgetfiles/budget_format.h"

#include <algorithm>
#include <array>
#include <vector>

namespace klunk {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kRowsThatFit = kLastRow;  // rows 0 to 99; the end row takes row 100 at the latest
constexpr int kNotPlainNamed = 10;      // amounts that are no plain amount named one by one; the rest counted

// Hands out the lines of a byte buffer one at a time. A line ends at CR LF, a bare LF or a bare CR; the
// text after the last line end, if any, is a line too.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : m_rest(bytes) {}

    bool atEnd() const { return m_rest.empty(); }

    std::string_view next()
    {
        const std::size_t stop = m_rest.find_first_of("\r\n");
        const std::string_view line = m_rest.substr(0, stop);
        if (stop == std::string_view::npos) {
            m_rest = {};
        } else {
            const bool crlf = m_rest[stop] == '\r' && stop + 1 < m_rest.size() && m_rest[stop + 1] == '\n';
            m_rest.remove_prefix(stop + (crlf ? 2 : 1));
        }
        return line;
    }

private:
    std::string_view m_rest;
};

// Kinds a budget file holds: the header rows, income and expenses ("n" and end rows are never written).
bool IsFileKind(std::string_view kind)
{
    return kind == "h" || kind == "i" || kind == "e";
}

// Bytes below a blank and DEL show as boxes or junk; the line ends are not part of a field.
bool HasControlCharacters(std::string_view field)
{
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

void AppendLine(std::string& out, std::string_view field)
{
    out += field;
    out += kLineEnd;
}
}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string WriteBudget(const Ledger& ledger)
{
    std::string out;
    for (int r = 0; r <= kLastRow; ++r) {
        const BudgetItem& row = ledger.Items[r];
        AppendLine(out, row.Kind);
        AppendLine(out, row.ItemName);
        AppendLine(out, row.Amount);
        if (r + 1 <= kLastRow && ledger.Items[r + 1].ItemName == VoidName())
            break;
    }
    return out;
}

int FirstRowBreakingLines(const Ledger& ledger)
{
    const auto breaks = [](std::string_view field) { return field.find_first_of("\r\n") != std::string_view::npos; };
    for (int r = 0; r <= kLastRow; ++r) {
        const BudgetItem& row = ledger.Items[r];
        if (breaks(row.Kind) || breaks(row.ItemName) || breaks(row.Amount))
            return r;
        if (r + 1 <= kLastRow && ledger.Items[r + 1].ItemName == VoidName())
            break;
    }
    return -1;
}

LoadReport FillLedger(std::string_view bytes, Ledger& ledger, bool cutShort)
{
    ClearItems(ledger);
    LoadReport report;
    if (cutShort) {
        // The last line was cut in the middle: it is no line at all.
        const std::size_t lastEnd = bytes.find_last_of("\r\n");
        bytes = bytes.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    }
    LineReader reader(bytes);
    std::string badRow;  // why the first bad row is bad
    bool incompleteRow = false;
    bool tooManyRows = false;
    int beyondLimit = 0;                // rows whose amount is beyond what the totals count
    std::string firstBeyond;            // the first of them, named
    std::vector<std::string> notPlain;  // the first rows whose amount is no plain amount, named
    int notPlainCount = 0;
    int row = 0;
    // The end of the bytes is tested only before each row, as the rows are read three lines at a time.
    while (!reader.atEnd()) {
        std::array<std::string_view, 3> fields;
        int count = 0;
        while (count < 3 && !reader.atEnd())
            fields[count++] = TrimBlanks(reader.next());
        if (count < 3) {
            // Blank lines after the last row (an editor's extra line end) are no row at all.
            const bool blank =
                std::all_of(fields.begin(), fields.begin() + count, [](std::string_view f) { return f.empty(); });
            if (!blank && row < kRowsThatFit)
                incompleteRow = true;
            else if (!blank)
                tooManyRows = true;
            break;
        }
        if (row >= kRowsThatFit) {
            tooManyRows = true;
            break;
        }
        if (badRow.empty()) {
            if (std::any_of(fields.begin(), fields.end(), HasControlCharacters))
                badRow = "it holds control characters";
            else if (!IsFileKind(fields[0]))
                badRow = "its kind is not one of \"h\", \"i\" and \"e\"";
            if (!badRow.empty())
                report.firstBadLine = 3 * row + 1;
        }
        BudgetItem& item = ledger.Items[row];
        item.setKind(fields[0].empty() ? std::string_view(" ") : fields[0].substr(0, 1));
        item.setName(fields[1]);
        item.setAmount(AlignAmount(fields[2]));
        // An item's amount counts in the totals and shows in every view (the headers' count nowhere); a row that is
        // damaged anyway is named as such.
        const AmountReading amount = ReadAmount(item.Amount);
        const bool soundItem = row >= 2 && (fields[0] == "i" || fields[0] == "e") &&
                               std::none_of(fields.begin(), fields.end(), HasControlCharacters);
        if (soundItem && !amount.plain) {
            if (notPlain.size() < kNotPlainNamed)
                notPlain.push_back("The amount \"" + std::string(TrimBlanks(item.Amount)) + "\" of \"" +
                                   std::string(fields[1]) + "\" at line " + std::to_string(3 * row + 3) +
                                   " is not a plain amount; it counts as " + FormatCents(amount.cents) + ".");
            ++notPlainCount;
        } else if (amount.beyondLimit && beyondLimit++ == 0) {
            firstBeyond = "The amount of \"" + std::string(fields[1]) + "\" at line " + std::to_string(3 * row + 3) +
                          " is beyond " + std::string(kAmountLimitText) +
                          ", the largest amount KLUNK counts; it counts as " + FormatCents(amount.cents) + ".";
        }
        ++row;
    }
    report.rowsRead = row;

    // The scans start at row 2: an end row standing before it would leave them without a stop row.
    for (int r = row; r < 2; ++r) {
        ledger.Items[r].setKind("h");
        ledger.Items[r].setName("");
        ledger.Items[r].setAmount(AlignAmount("0"));
    }
    SetVoidRow(ledger.Items[std::max(row, 2)], 'f');

    auto say = [&report](std::string_view sentence) {
        if (!report.message.empty())
            report.message += '\r';
        report.message += sentence;
    };
    if (row == 0 && !incompleteRow && !cutShort)
        say("The budget file is empty, so an empty budget was loaded.");
    else if (row < 2)
        say("The budget file holds fewer than the two header rows; the missing header rows were left blank.");
    if (incompleteRow && !cutShort)
        say("The last row of the budget file lacks lines and was left out.");
    if (tooManyRows)
        say("The budget file holds more rows than a budget has room for (two header rows and 98 items); "
            "the rows after the 100th were left out.");
    else if (cutShort)
        say("The budget file is larger than any budget (over 64 KB); only the rows in its first 64 KB were "
            "loaded.");
    if (!badRow.empty())
        say("The first damaged row starts at line " + std::to_string(report.firstBadLine) + ": " + badRow + ".");
    report.amountsOnly = report.message.empty() && (beyondLimit > 0 || notPlainCount > 0);
    for (const std::string& named : notPlain)
        say(named);
    if (notPlainCount > kNotPlainNamed)
        say(std::to_string(notPlainCount - kNotPlainNamed) +
            (notPlainCount - kNotPlainNamed == 1 ? " more amount is" : " more amounts are") +
            " not a plain amount either; each counts its leading number, as the listing shows.");
    if (beyondLimit > 0)
        say(firstBeyond + (beyondLimit == 1 ? std::string()
                                            : " " + std::to_string(beyondLimit - 1) +
                                                  (beyondLimit == 2 ? " more amount is beyond it too and counts"
                                                                    : " more amounts are beyond it too and count") +
                                                  " the same way."));
    return report;
}

std::string CopyUnpadded(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + 2);
    LineReader reader(bytes);
    while (!reader.atEnd())
        AppendLine(out, TrimBlanks(reader.next()));
    return out;
}

}  // namespace klunk
