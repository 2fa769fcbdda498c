// The statements that are plain text: CSV as banks export it, and QIF.
#include "statements/bank_formats.h"
#include "statements/statement_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace klunk {

namespace {
// Changes ASCII letters byte by byte, whatever the locale. The three umlauts share the lead byte
// C3, and their small forms lie 0x20 higher in the second byte: C3 84 becomes C3 A4.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    // The German capitals a header may start with: Ä Ö Ü.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '\xC3' && (out[i + 1] == '\x84' || out[i + 1] == '\x96' || out[i + 1] == '\x9C'))
            out[i + 1] = char(out[i + 1] + 0x20);
    return out;
}

// One record after another by RFC 4180: fields between `sep`, quoted fields with "" for a quote and line
// ends inside; a record ends at LF or CRLF.
class CsvRecords {
public:
    // Only a view is kept, so the text must outlive this object.
    CsvRecords(std::string_view text, char sep) : m_text(text), m_sep(sep) {}
    // Replaces the contents of `fields` with the next record and moves m_at past it; false only
    // once the text is used up. An empty line is still a record, of one empty field, so record
    // counts stay the same on every pass with the same separator. A quote left open runs to the
    // end of the text.
    bool next(std::vector<std::string>& fields)
    {
        fields.clear();
        if (m_at >= m_text.size())
            return false;
        std::string field;
        bool quoted = false;
        // Remembers that this field already had its quoted part. After the closing quote, further
        // characters are added as they are and another quote cannot open a new quoted part.
        bool wasQuoted = false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (quoted) {
                if (c != '"') {
                    field += c;
                } else if (m_at < m_text.size() && m_text[m_at] == '"') {
                    field += '"';
                    ++m_at;
                } else {
                    quoted = false;
                }
            } else if (c == '"' && !wasQuoted && TrimSpaces(field).empty()) {
                quoted = wasQuoted = true;
                field.clear();
            } else if (c == m_sep) {
                fields.push_back(std::move(field));
                // A moved-from string has no specified content, so it is cleared before the next
                // field is gathered.
                field.clear();
                wasQuoted = false;
            } else if (c == '\n') {
                break;
            } else {
                field += c;
            }
        }
        fields.push_back(std::move(field));
        // The loop gives a carriage return no special treatment, so the one from a CRLF end is
        // still in the last field here. Quoted fields are trimmed as well.
        for (std::string& f : fields)
            f = std::string(TrimSpaces(f));
        return true;
    }

private:
    std::string_view m_text;
    char m_sep;
    std::size_t m_at = 0;
};

// Header names as banks write them, in English and German, best first.
constexpr std::array<std::string_view, 12> kDateNames = {
    "date",         "datum",        "buchungstag",  "buchungsdatum",
    "booking date", "posting date", "posted date",  "transaction date",
    "valuta",       "valutadatum",  "wertstellung", "value date"};
// Names are compared whole, so a "value date" column is not mistaken for "value".
constexpr std::array<std::string_view, 6> kAmountNames = {"amount", "betrag", "umsatz", "value", "wert", "summe"};
// Used only when no amount column is found; FindHeader then wants both a debit and a credit
// column.
constexpr std::array<std::string_view, 8> kDebitNames = {"debit",     "withdrawal", "withdrawals", "paid out",
                                                         "money out", "soll",       "ausgang",     "belastung"};
constexpr std::array<std::string_view, 8> kCreditNames = {"credit",   "deposit", "deposits", "paid in",
                                                          "money in", "haben",   "eingang",  "gutschrift"};
// Columns naming a party come before those that describe the payment, so "memo" is used only if
// nothing better is there. Entries must be in lower case with umlauts as UTF-8 bytes, because
// header cells are compared after Lower.
constexpr std::array<std::string_view, 14> kPayeeNames = {"payee",
                                                          "name",
                                                          "empf\xC3\xA4nger",
                                                          "zahlungsempf\xC3\xA4nger",
                                                          "beg\xC3\xBCnstigter/zahlungspflichtiger",
                                                          "auftraggeber/empf\xC3\xA4nger",
                                                          "empf\xC3\xA4nger/auftraggeber",
                                                          "merchant",
                                                          "description",
                                                          "beschreibung",
                                                          "buchungstext",
                                                          "verwendungszweck",
                                                          "details",
                                                          "memo"};

// A header cell without a unit in brackets: "Betrag (EUR)" is "betrag".
std::string HeaderName(std::string_view cell)
{
    std::string name = Lower(TrimSpaces(cell));
    // Cuts at the first " (" and only if the cell ends with a closing bracket; other cells keep
    // their full text.
    const auto bracket = name.find(" (");
    if (bracket != std::string::npos && name.ends_with(')'))
        name.resize(bracket);
    return name;
}

// The outer loop runs over the names, so the order of the list decides and not the order of the
// columns: in a header "Buchungstext;Name" the payee is column 1, as "name" stands earlier in the
// list. Gives -1 when no name matches.
template <std::size_t N>
int FindColumn(const std::vector<std::string>& header, const std::array<std::string_view, N>& names)
{
    for (std::string_view n : names)
        for (std::size_t i = 0; i < header.size(); ++i)
            if (HeaderName(header[i]) == n)
                return int(i);
    return -1;
}

// Where things are in one file, as found by FindHeader. A column of -1 is absent, and Cell reads
// it as empty. headerRecord counts records, not lines, and holds only for the same separator.
struct CsvColumns {
    char sep = ',';
    int date = -1;
    int amount = -1;
    int debit = -1;
    int credit = -1;
    int payee = -1;
    std::size_t headerRecord = 0;
};

// The header row: among the first lines, the first that names a date and an amount (or debit and credit).
std::optional<CsvColumns> FindHeader(std::string_view text)
{
    // Each separator gets a full try before the next, and the first to give a usable header wins.
    // The comma comes last, so commas inside the cells of a semicolon file do not decide.
    for (char sep : {';', '\t', ','}) {
        CsvRecords records(text, sep);
        std::vector<std::string> fields;
        // Banks may put account details above the header, so the search goes on past rows that do
        // not fit, for up to 30 records.
        for (std::size_t r = 0; r < 30 && records.next(fields); ++r) {
            // A date and an amount need two columns; a single field means a title line or the
            // wrong separator.
            if (fields.size() < 2)
                continue;
            CsvColumns c;
            c.sep = sep;
            c.headerRecord = r;
            c.date = FindColumn(fields, kDateNames);
            c.amount = FindColumn(fields, kAmountNames);
            c.debit = FindColumn(fields, kDebitNames);
            c.credit = FindColumn(fields, kCreditNames);
            c.payee = FindColumn(fields, kPayeeNames);
            if (c.date >= 0 && (c.amount >= 0 || (c.debit >= 0 && c.credit >= 0)))
                return c;
        }
    }
    return std::nullopt;
}

// A short row or an absent column reads as empty. The empty string is static because a reference
// to it is returned.
const std::string& Cell(const std::vector<std::string>& fields, int column)
{
    static const std::string kNone;
    return column >= 0 && std::size_t(column) < fields.size() ? fields[std::size_t(column)] : kNone;
}

constexpr std::string_view kDatesAmbiguous =
    "Every date could be read day first or month first; they were read day first (dd/mm/yyyy).";

// The read lines gathered into transactions: a line without a readable date or amount is passed over and counted,
// and one amount beyond the limit ends the whole read with nothing.
class Gathered {
public:
    // Writes straight into the caller's StatementRead, which must outlive this object. Callers add
    // every line, stop without finish() if add returns false, and otherwise call finish() once at
    // the end.
    explicit Gathered(StatementRead& read) : m_read(read) {}
    // False when the amount passes the limit: the read has its error then, and no transactions.
    bool add(std::optional<CalendarDate> date, std::optional<long long> cents, bool beyondLimit, std::string payee)
    {
        // Checked before the missing-value test, so an amount too large is an error and never just
        // one more line passed over.
        if (beyondLimit) {
            m_read.error =
                "A transaction's amount is beyond " + std::string(kAmountLimitText) + ", the most KLUNK counts.";
            m_read.transactions.clear();
            return false;
        }
        if (!date || !cents)
            ++m_skipped;
        else
            m_read.transactions.push_back(Transaction{*date, *cents, std::move(payee), {}});
        return true;
    }
    // Says how many lines were passed over, and that nothing was read when nothing was.
    void finish()
    {
        // The count is reported even if no transaction was found, so the warning can come along
        // with the error.
        if (m_skipped > 0)
            m_read.warnings.push_back(std::to_string(m_skipped) + (m_skipped == 1 ? " line" : " lines") +
                                      " without a readable date or amount passed over.");
        if (m_read.transactions.empty())
            m_read.error = "No transaction with a readable date and amount was found.";
    }

private:
    StatementRead& m_read;
    std::size_t m_skipped = 0;
};
}  // namespace

// Works in steps because no cell can be interpreted alone: find the header, collect the rows as
// text, settle one date order and one decimal mark from all of them, and only then convert.
// 03/04/2024 is read as the order found for the whole file demands.
StatementRead ReadCsvStatement(std::string_view text)
{
    StatementRead read;
    const auto columns = FindHeader(text);
    if (!columns) {
        read.error = "No header row naming a date column and an amount column (or debit and credit) was found.";
        return read;
    }
    const CsvColumns& c = *columns;
    // Cells are kept as text until the whole file has been seen.
    struct Row {
        std::string date;
        std::string amount;  // or debit
        std::string credit;
        std::string payee;
    };
    std::vector<Row> rows;
    CsvRecords records(text, c.sep);
    std::vector<std::string> fields;
    // Reading starts again at the top with the separator FindHeader chose, so everything up to and
    // including the header is skipped by record number.
    for (std::size_t r = 0; records.next(fields); ++r) {
        if (r <= c.headerRecord)
            continue;
        // With separate columns the debit takes the amount's place; with a single amount column
        // the credit stays empty.
        Row row{Cell(fields, c.date), Cell(fields, c.amount >= 0 ? c.amount : c.debit),
                c.amount >= 0 ? std::string() : Cell(fields, c.credit), CleanPayee(Cell(fields, c.payee))};
        if (row.date.empty() && row.amount.empty() && row.credit.empty())
            continue;  // blank lines and footers
        rows.push_back(std::move(row));
        if (rows.size() > kTransactionsLimit) {
            read.error = "The statement holds more than 200,000 transactions.";
            return read;
        }
    }
    // The date order and the decimal mark are decided by the whole file.
    std::vector<std::string> dates;
    std::vector<std::string> amounts;
    for (const Row& row : rows) {
        // Only dates readable in at least one order take part in the decision. A footer or a note
        // in the date column would otherwise fit no order and spoil the whole file; such a row is
        // passed over later by Gathered.
        for (DateOrder o : {DateOrder::Iso, DateOrder::DayDot, DateOrder::DaySlash, DateOrder::MonthSlash})
            if (ReadBankDate(row.date, o)) {
                dates.push_back(row.date);
                break;
            }
        // Debits and credits both count towards the decimal mark, since a file may have few of
        // either.
        amounts.push_back(row.amount);
        amounts.push_back(row.credit);
    }
    bool ambiguous = false;
    const auto order = DecideDateOrder(dates, ambiguous);
    if (!order) {
        read.error = dates.empty() ? "No line holds a readable date."
                                   : "The dates are written in more than one way; no one reading fits them all.";
        return read;
    }
    if (ambiguous)
        read.warnings.emplace_back(kDatesAmbiguous);
    const char mark = DecideDecimalMark(amounts);
    Gathered gathered(read);
    for (const Row& row : rows) {
        const auto date = ReadBankDate(row.date, *order);
        bool beyond = false;
        std::optional<long long> cents;
        if (c.amount >= 0) {
            cents = ReadBankAmount(row.amount, mark, &beyond);
        } else {
            // An empty cell counts as zero, so a row with only one side filled is read. A filled
            // cell that cannot be read leaves cents unset and the line is passed over.
            bool beyondCredit = false;
            const auto debit =
                row.amount.empty() ? std::optional<long long>(0) : ReadBankAmount(row.amount, mark, &beyond);
            const auto credit =
                row.credit.empty() ? std::optional<long long>(0) : ReadBankAmount(row.credit, mark, &beyondCredit);
            beyond = beyond || beyondCredit;
            // The column gives the sign, whatever sign the bank wrote: a debit of 1250 or -1250
            // becomes -1250, a credit becomes positive. If both cells are zero, cents stays unset
            // and the line counts as passed over.
            if (debit && credit && (*debit != 0 || *credit != 0))
                cents = *debit != 0 ? -std::llabs(*debit) : std::llabs(*credit);
        }
        if (!gathered.add(date, cents, beyond, row.payee))
            return read;
    }
    gathered.finish();
    return read;
}

// Goes through the file line by line, with "!" headers switching sections and the first letter of
// other lines naming the field. Records are collected as text first, as in the CSV reader, because
// date order and decimal mark are settled over all of them.
StatementRead ReadQifStatement(std::string_view text)
{
    StatementRead read;
    struct Record {
        std::string date;
        std::string amount;
        std::string payee;
        std::string memo;
    };
    std::vector<Record> records;
    Record current;
    bool inBank = false;
    bool inAccount = false;
    bool any = false;
    std::size_t otherSections = 0;
    while (!text.empty()) {
        // Without a final line feed, end is npos: substr then takes the rest and the whole text is
        // removed, which ends the loop.
        const auto end = text.find('\n');
        std::string_view line = TrimSpaces(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        if (line.front() == '!') {
            const std::string header = Lower(line);
            // An account block describes the account with the same kind of letter lines as a
            // transaction, so its lines are skipped up to its "^". Bank records start only after a
            // bank or cash header.
            inAccount = header == "!account";
            inBank = header.starts_with("!type:bank") || header.starts_with("!type:cash");
            // Counted only to choose the message when no record is found.
            if (header.starts_with("!type:") && !inBank)
                ++otherSections;
            // A new section drops a record that was not yet closed, so its fields cannot run into
            // the next one.
            current = Record{};
            continue;
        }
        if (inAccount) {
            if (line.front() == '^')
                inAccount = false;
            continue;
        }
        if (!inBank)
            continue;
        const std::string_view value = TrimSpaces(line.substr(1));
        switch (line.front()) {
        case 'D': current.date = std::string(value); break;
        case 'T':
        case 'U':
            // T wins over U in either order: a T line always overwrites, a U line only fills an
            // empty amount.
            if (current.amount.empty() || line.front() == 'T')
                current.amount = std::string(value);
            break;
        case 'P': current.payee = CleanPayee(value); break;
        case 'M': current.memo = CleanPayee(value); break;
        case '^':
            // Only "^" stores a record, even one without date or amount; Gathered counts such a
            // record as passed over.
            records.push_back(std::move(current));
            current = Record{};
            any = true;
            if (records.size() > kTransactionsLimit) {
                read.error = "The statement holds more than 200,000 transactions.";
                return read;
            }
            break;
        default: break;
        }
    }
    if (!any) {
        read.error =
            otherSections > 0 ? "The QIF file holds no bank or cash section." : "The QIF file holds no transaction.";
        return read;
    }
    // Quicken writes "3/14'26" and pads with blanks: read as "3/14/26".
    std::vector<std::string> dates;
    std::vector<std::string> amounts;
    for (Record& r : records) {
        std::string date;
        // Blanks are dropped wherever they stand, so a padded "3/ 4'26" becomes "3/4/26".
        for (char ch : r.date)
            if (ch != ' ')
                date += ch == '\'' ? '/' : ch;
        r.date = date;
        dates.push_back(date);
        amounts.push_back(r.amount);
    }
    bool ambiguous = false;
    // As in the CSV reader, a date that fits no order is kept out of the decision and costs only
    // its own record.
    std::vector<std::string> readable;
    for (const std::string& d : dates)
        for (DateOrder o : {DateOrder::Iso, DateOrder::DayDot, DateOrder::DaySlash, DateOrder::MonthSlash})
            if (ReadBankDate(d, o)) {
                readable.push_back(d);
                break;
            }
    auto order = DecideDateOrder(readable, ambiguous);
    if (!order) {
        read.error = "The QIF file's dates could not be read.";
        return read;
    }
    // The choice is replaced only when the dates leave it open. One date such as 25/12/2024 rules
    // out month first for the whole file, and the order found then stands.
    if (ambiguous) {
        order = DateOrder::MonthSlash;  // QIF's own order, from Quicken
        read.warnings.emplace_back(
            "Every date could be read day first or month first; they were read month first, as QIF writes them.");
    }
    const char mark = DecideDecimalMark(amounts);
    Gathered gathered(read);
    for (const Record& r : records) {
        const auto date = ReadBankDate(r.date, *order);
        bool beyond = false;
        const auto cents = ReadBankAmount(r.amount, mark, &beyond);
        // The memo stands in when a record has no payee; both were cleaned when read.
        if (!gathered.add(date, cents, beyond, r.payee.empty() ? r.memo : r.payee))
            return read;
    }
    gathered.finish();
    return read;
}

StatementFormat DetectStatementFormat(std::string_view text)
{
    // The OFX and QIF marks are looked for in the first 4096 bytes only, which keeps the
    // lower-case copy small for a large file.
    std::string_view start = TrimSpaces(text.substr(0, 4096));
    while (!start.empty() && (start.front() == '\n' || start.front() == '\r' || start.front() == ' '))
        start.remove_prefix(1);
    const std::string head = Lower(start);
    // The OFX tags are searched for, not just expected at the start, because an XML declaration
    // may come before them.
    if (head.starts_with("ofxheader") || head.find("<?ofx") != std::string::npos ||
        head.find("<ofx>") != std::string::npos)
        return StatementFormat::Ofx;
    if (head.starts_with("!type:") || head.starts_with("!account") || head.starts_with("!option"))
        return StatementFormat::Qif;
    // CSV has no mark of its own, so it is tried last and recognised by the same header search
    // that ReadCsvStatement uses. A file accepted here will therefore have its columns found
    // there.
    if (FindHeader(text))
        return StatementFormat::Csv;
    return StatementFormat::Unknown;
}

}  // namespace klunk
