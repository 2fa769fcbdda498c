// OFX and QFX, versions 1 (SGML) and 2 (XML), through libofx; and the one reading of a statement file.
#include "statements/bank_formats.h"
#include "statements/statement_reader.h"

#include <libofx/libofx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <unistd.h>

namespace klunk {

namespace {
struct OfxCollect {
    StatementRead read;
    std::size_t passedOver = 0;
    bool beyondLimit = false;
};

std::string Utf8Field(const char* field, int valid)
{
    if (!valid)
        return {};
    std::string text(field);
    if (!StatementTextToUtf8(text))
        text.clear();
    return CleanPayee(text);
}

int OnTransaction(const OfxTransactionData data, void* context)
{
    auto& c = *static_cast<OfxCollect*>(context);
    if (!data.amount_valid || !data.date_posted_valid || !std::isfinite(data.amount)) {
        ++c.passedOver;
        return 0;
    }
    // libofx hands the amount as a double; its decimal text goes through the ledger's own rounding.
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", data.amount);
    bool beyond = false;
    const auto cents = ReadBankAmount(text, '.', &beyond);
    if (beyond || !cents) {
        c.beyondLimit = c.beyondLimit || beyond;
        ++c.passedOver;
        return 0;
    }
    std::tm tm{};
    const time_t posted = data.date_posted;
    if (!gmtime_r(&posted, &tm)) {
        ++c.passedOver;
        return 0;
    }
    Transaction t;
    t.date = CalendarDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    t.cents = *cents;
    t.id = Utf8Field(data.fi_id, data.fi_id_valid);
    t.payee = Utf8Field(data.name, data.name_valid);
    if (t.payee.empty())
        t.payee = Utf8Field(data.memo, data.memo_valid);
    if (t.id.size() > kIdBytesLimit)
        t.id.resize(kIdBytesLimit);
    if (c.read.transactions.size() <= kTransactionsLimit)
        c.read.transactions.push_back(std::move(t));
    return 0;
}

void ReadOfxDocument(OfxCollect& collect, const std::string& path)
{
    // libofx speaks on standard error of every element it meets.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = false;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, OnTransaction, &collect);
    libofx_proc_file(context, path.c_str(), OFX);
    libofx_free_context(context);
}

StatementRead Collected(OfxCollect& collect)
{
    StatementRead read = std::move(collect.read);
    if (collect.beyondLimit) {
        read.transactions.clear();
        read.error = "A transaction's amount is beyond 99,999,999,999.99, the most KLUNK counts.";
    } else if (read.transactions.size() > kTransactionsLimit) {
        read.transactions.clear();
        read.error = "The statement holds more than 200,000 transactions.";
    } else if (read.transactions.empty()) {
        read.error = "The OFX file is damaged or holds no transaction.";
    } else if (collect.passedOver > 0) {
        read.warnings.push_back(std::to_string(collect.passedOver) +
                                " transactions without a readable date or amount passed over.");
    }
    return read;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// libofx reads a line in chunks of 1,024 bytes, each cleaned of proprietary tags and turned into UTF-8 by
// itself: the pieces read as the whole only while every line is read in one go.
constexpr std::size_t kOfxLineBytes = 1000;

bool LinesFitLibofx(std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        if (end - start > kOfxLineBytes)
            return false;
    }
    return text.size() - start <= kOfxLineBytes;
}

struct OfxTransactionSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool followsAnother = false;  // in the same list, with only blanks between
};

// Where each STMTTRN of a bank or card statement's transaction list lies; nothing where the file is not of the
// plain shape whose pieces read exactly as the whole does (comments, tags in another case or with attributes,
// a transaction outside a list, an element left open, anything but blanks between transactions, investments,
// the document's end inside a list).
std::vector<OfxTransactionSpan> FindOfxTransactions(std::string_view bytes)
{
    std::vector<OfxTransactionSpan> spans;
    enum class Where { Outside, InList, InTransaction } where = Where::Outside;
    bool afterTransaction = false;
    std::size_t at = 0;
    while ((at = bytes.find('<', at)) != std::string_view::npos) {
        const std::size_t close = bytes.find('>', at + 1);
        if (close == std::string_view::npos)
            return {};
        const std::string_view tag = bytes.substr(at, close + 1 - at);
        if (tag.find('<', 1) != std::string_view::npos || tag.starts_with("<!"))
            return {};
        const std::size_t nameAt = tag.starts_with("</") ? 2 : 1;
        const std::string_view name = tag.substr(nameAt, tag.find_first_of(" \t\r\n/>", nameAt) - nameAt);
        // An investment list's transactions would stay in every piece; libofx reads no further than the line
        // that ends the document.
        if (SameLetters(name, "INVTRANLIST") || (SameLetters(name, "OFX") && where != Where::Outside))
            return {};
        if (!SameLetters(name, "STMTTRN") && !SameLetters(name, "BANKTRANLIST")) {
            at = close + 1;
            continue;
        }
        if (tag == "<STMTTRN>" && where == Where::InList) {
            const std::size_t from = spans.empty() ? 0 : spans.back().end;
            if (afterTransaction &&
                bytes.substr(from, at - from).find_first_not_of(" \t\r\n") != std::string_view::npos)
                return {};
            spans.push_back({at, 0, afterTransaction});
            where = Where::InTransaction;
        } else if (tag == "</STMTTRN>" && where == Where::InTransaction) {
            spans.back().end = close + 1;
            afterTransaction = true;
            where = Where::InList;
        } else if (tag == "<BANKTRANLIST>" && where == Where::Outside) {
            afterTransaction = false;
            where = Where::InList;
        } else if (tag == "</BANKTRANLIST>" && where == Where::InList) {
            where = Where::Outside;
        } else {
            return {};
        }
        at = close + 1;
    }
    if (where != Where::Outside)
        return {};
    return spans;
}

// libofx reads a path: every document goes through one private temporary file, never the statement's own name.
class OfxTemporaryFile {
public:
    OfxTemporaryFile() : m_fd(mkstemp(m_path)) {}
    ~OfxTemporaryFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(m_path);
        }
    }
    OfxTemporaryFile(const OfxTemporaryFile&) = delete;
    OfxTemporaryFile& operator=(const OfxTemporaryFile&) = delete;

    bool hold(std::string_view bytes)
    {
        return m_fd >= 0 && ::ftruncate(m_fd, 0) == 0 &&
               ::pwrite(m_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    std::string path() const { return m_path; }

private:
    char m_path[32] = "/tmp/klunk-ofx-XXXXXX";
    int m_fd;
};
}  // namespace

std::vector<std::string> CutOfxStatement(std::string_view bytes, std::size_t perPiece, std::size_t bytesLimit)
{
    if (!LinesFitLibofx(bytes))
        return {};
    const std::vector<OfxTransactionSpan> spans = FindOfxTransactions(bytes);
    if (spans.empty())
        return {};
    perPiece = std::max<std::size_t>(perPiece, 1);
    const std::size_t pieceCount = (spans.size() + perPiece - 1) / perPiece;
    // What every piece holds: the whole file but its transactions and the blanks between them.
    std::size_t shared = bytes.size();
    for (std::size_t i = 0; i < spans.size(); ++i)
        shared -= spans[i].end - (spans[i].followsAnother ? spans[i - 1].end : spans[i].begin);
    if (shared > bytesLimit / pieceCount || bytes.size() - shared > bytesLimit - shared * pieceCount)
        return {};
    std::vector<std::string> pieces(pieceCount);
    for (std::size_t p = 0; p < pieceCount; ++p) {
        const std::size_t first = p * perPiece;
        const std::size_t last = std::min(first + perPiece, spans.size());
        std::string& piece = pieces[p];
        std::size_t from = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const bool kept = i >= first && i < last;
            // The blanks between two transactions go with them; the text before a list's first one always stays.
            if (!spans[i].followsAnother || (kept && i > first))
                piece.append(bytes.substr(from, spans[i].begin - from));
            if (kept)
                piece.append(bytes.substr(spans[i].begin, spans[i].end - spans[i].begin));
            from = spans[i].end;
        }
        piece.append(bytes.substr(from));
        if (!LinesFitLibofx(piece))
            return {};
    }
    return pieces;
}

StatementRead ReadOfxStatementFile(const std::string& path)
{
    OfxCollect collect;
    ReadOfxDocument(collect, path);
    return Collected(collect);
}

std::optional<StatementRead> ReadOfxStatement(std::string_view bytes, std::size_t perPiece)
{
    // libofx walks all it has gathered for every transaction it adds: a long list is read a thousand
    // transactions at a time, each piece a whole document holding everything of the file but the other
    // transactions, so that every account and list keeps its place.
    std::vector<std::string> pieces = CutOfxStatement(bytes, perPiece, 2 * bytes.size());
    if (pieces.size() < 2)
        pieces = {std::string(bytes)};
    OfxTemporaryFile file;
    OfxCollect collect;
    for (const std::string& piece : pieces) {
        if (!file.hold(piece))
            return std::nullopt;
        ReadOfxDocument(collect, file.path());
    }
    return Collected(collect);
}

StatementRead ReadStatementFile(const std::string& path, const std::string& shownName)
{
    StatementRead read;
    std::string bytes = ReadStatementBytes(path, read.error);
    if (!read.error.empty()) {
        read.error.replace(0, path.size(), shownName);
        return read;
    }
    std::string text = bytes;
    if (!StatementTextToUtf8(text)) {
        read.error = shownName + " is not text in UTF-8 or Windows-1252.";
        return read;
    }
    switch (DetectStatementFormat(text)) {
    case StatementFormat::Csv: read = ReadCsvStatement(text); break;
    case StatementFormat::Qif: read = ReadQifStatement(text); break;
    case StatementFormat::Ofx: {
        std::optional<StatementRead> ofx = ReadOfxStatement(bytes);
        if (ofx)
            read = std::move(*ofx);
        else
            read.error = "No room for a temporary copy of " + shownName + ".";
        break;
    }
    case StatementFormat::Unknown: read.error = shownName + " is not a bank statement (OFX, QIF or CSV)."; return read;
    }
    if (!read.error.empty())
        read.error = shownName + ": " + read.error;
    return read;
}

}  // namespace klunk
