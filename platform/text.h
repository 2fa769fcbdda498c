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

// Whether the ledger's single-byte text can hold a character; the entry box refuses the others as they are typed.
inline bool LedgerCanHold(QChar c)
{
    return Windows1252Byte(c.unicode()) >= 0;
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
