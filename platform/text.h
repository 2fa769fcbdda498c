#pragma once
// The two kinds of byte text the program keeps, and their way into and out of Qt:
// ledger and file-format text is single-byte Windows-1252 (Latin-1 for every printable character, and it holds
// "€" and the typographic quotes besides); paths are in the local 8-bit encoding.

#include "ledger/windows1252.h"

#include <QString>
#include <string>
#include <string_view>

namespace klunk {

inline QString FromLedgerText(std::string_view text)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        out += QChar(Windows1252Char(byte));
    }
    return out;
}

// Whether a typed or pasted character can go into a budget file row; the entry box refuses the others. Beside
// what Windows-1252 cannot hold, that is the control characters (C0, DEL and C1): a line feed or carriage
// return would split the row in the file, and the rest are invisible in the box and in every listing.
inline bool LedgerCanHold(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
        return false;
    return Windows1252Byte(u) >= 0;
}

// Typed text as the single-byte text the ledger stores ("?" for a character it cannot hold, which the entry box
// never lets through).
inline std::string ToLedgerText(const QString& text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const int byte = Windows1252Byte(c.unicode());
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

inline QString FromLocalText(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

}  // namespace klunk
