// The file's checks, its text and the child's answer: the parts every format shares.
#include "statements/bank_formats.h"
#include "statements/statement_reader.h"

#include "files/safe_files.h"
#include "ledger/ledger.h"
#include "ledger/windows1252.h"

#include <charconv>
#include <cstdio>

namespace klunk {

namespace {
// Whether `text` is well-formed UTF-8 without overlong forms or surrogates.
bool ValidUtf8(std::string_view text)
{
    // The loop header has no increment: a plain ASCII byte advances i by one, a longer sequence by
    // its whole length at the end of the body.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the first byte tell how many continuation bytes follow (n), and its
        // remaining bits start the code point. A stray continuation byte, 10xxxxxx, matches none
        // of the three patterns and is refused.
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the position of the sequence's last byte, so a character cut off by the end of
        // the text fails here, before the loop reads past it.
        if (i + n >= text.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 84 starts as 3 and becomes 3 * 64 + 4 =
            // 0xC4.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Indexed by n, the smallest code point that needs that many continuation bytes. C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Three bytes are the most written, enough for code points up to 0xFFFF; the caller passes a
// char16_t. 0x20AC comes out as E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool HasNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// Tabs separate fields and line feeds separate lines in the child's answer, so neither may stay
// inside a value.
std::string NoTabs(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}
}  // namespace

std::string ReadStatementBytes(const std::string& path, std::string& error)
{
    // The read stops at the limit and marks the result as cut, so an oversized file is refused,
    // not handed on in part.
    FileBytes file = ReadRegularFile(path, std::size_t(kStatementBytesLimit));
    switch (file.status) {
    case FileBytes::Status::Read:
        if (!file.cut) {
            error.clear();
            return std::move(file.bytes);
        }
        error = path + " is larger than 16 MB, far more than a bank statement.";
        break;
    case FileBytes::Status::Missing: error = path + " does not exist."; break;
    case FileBytes::Status::NotAFile:
        error = path + " is not a plain file (" + file.why + "); a statement must be a file.";
        break;
    case FileBytes::Status::Unreadable: error = path + " could not be read: " + file.why + "."; break;
    }
    return {};
}

bool StatementTextToUtf8(std::string& text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    // Text in UTF-16 has a zero byte in each ASCII character, so it stops here and is not taken
    // for Windows-1252.
    if (HasNul(text))
        return false;
    // UTF-8 must be tried first: nearly any byte sequence also passes as Windows-1252, and valid
    // UTF-8 would be encoded a second time.
    if (ValidUtf8(text))
        return true;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t ch = Windows1252Char(byte);
        // The five bytes Windows-1252 leaves undefined mean the text is something else.
        if (byte >= 0x80 && byte < 0xA0 && ch < 0xA0)
            return false;
        AppendUtf8(out, ch);
    }
    text = std::move(out);
    return true;
}

std::string CleanPayee(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // The cast matters: where char is signed, the bytes of a multi-byte character are negative
        // and would count as below 0x20.
        const bool blank = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ';
        if (blank) {
            // A blank is added only behind a non-blank, which drops leading blanks and folds runs
            // in one pass.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (out.size() > kPayeeBytesLimit) {
        // out[cut] is the first byte to go. With a limit of 200 and a two-byte character at 199
        // and 200, byte 200 is a continuation byte, so cut steps back to 199 and the whole
        // character is dropped.
        std::size_t cut = kPayeeBytesLimit;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a character
        out.resize(cut);
    }
    // Trimmed after the cut, which may land just behind a blank: a clean payee stays the same cleaned again.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Writes the error first, then warnings, then one line per transaction with date, cents, id and
// payee in that order. DecodeStatement splits by position, so a change of order must be made in
// both.
std::string EncodeStatement(const StatementRead& read)
{
    std::string out;
    out.reserve(read.transactions.size() * 64);
    if (!read.error.empty())
        out += "E\t" + NoTabs(read.error) + "\n";
    for (const std::string& w : read.warnings)
        out += "W\t" + NoTabs(w) + "\n";
    char date[16];
    for (const Transaction& t : read.transactions) {
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.date.year, t.date.month, t.date.day);
        out += "T\t";
        out += date;
        out += "\t" + std::to_string(t.cents) + "\t" + NoTabs(t.id) + "\t" + NoTabs(t.payee) + "\n";
    }
    return out;
}

StatementRead DecodeStatement(std::string_view lines)
{
    StatementRead read;
    // A failure returns a fresh StatementRead, so nothing decoded from earlier lines gets out with
    // the error.
    auto fail = [&](std::string message) {
        StatementRead bad;
        bad.error = std::move(message);
        return bad;
    };
    constexpr std::string_view kGarbled = "The statement reader gave back something that is not a statement.";
    while (!lines.empty()) {
        // Each line must end in a line feed, so an answer broken off in the middle of a line fails
        // and is not read as a shorter value.
        const auto end = lines.find('\n');
        if (end == std::string_view::npos)
            return fail(std::string(kGarbled));
        std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end + 1);
        if (!ValidUtf8(line))
            return fail(std::string(kGarbled));
        if (line.starts_with("E\t") || line.starts_with("W\t")) {
            // The conditional runs only the branch it picks, so a warning is added for W lines
            // alone. An E line overwrites any earlier error.
            std::string text = CleanPayee(line.substr(2));
            (line[0] == 'E' ? read.error : read.warnings.emplace_back()) = std::move(text);
            if (read.warnings.size() > 100)
                return fail(std::string(kGarbled));
            continue;
        }
        std::string_view f[4];
        if (!line.starts_with("T\t"))
            return fail(std::string(kGarbled));
        line.remove_prefix(2);
        for (int i = 0; i < 3; ++i) {
            const auto tab = line.find('\t');
            if (tab == std::string_view::npos)
                return fail(std::string(kGarbled));
            f[i] = line.substr(0, tab);
            line.remove_prefix(tab + 1);
        }
        // The rest of the line is the payee. A further tab would stay in it and fail the
        // CleanPayee comparison below.
        f[3] = line;
        Transaction t;
        const auto date = ReadBankDate(f[0], DateOrder::Iso);
        long long cents = 0;
        // from_chars takes no leading blank or plus sign and reports overflow through ec;
        // comparing p with the end refuses trailing characters, as in "12x".
        const auto [p, ec] = std::from_chars(f[1].data(), f[1].data() + f[1].size(), cents);
        if (!date || f[0].size() != 10 || ec != std::errc{} || p != f[1].data() + f[1].size() ||
            cents > kAmountCentsLimit || cents < -kAmountCentsLimit || f[2].size() > kIdBytesLimit ||
            f[3].size() > kPayeeBytesLimit || CleanPayee(f[3]) != f[3] || CleanPayee(f[2]) != f[2])
            return fail(std::string(kGarbled));
        t.date = *date;
        t.cents = cents;
        t.id = std::string(f[2]);
        t.payee = std::string(f[3]);
        read.transactions.push_back(std::move(t));
        if (read.transactions.size() > kTransactionsLimit)
            return fail("The statement holds more than 200,000 transactions.");
    }
    // An error and transactions never come back together: the error wins.
    if (!read.error.empty())
        read.transactions.clear();
    return read;
}

}  // namespace klunk
