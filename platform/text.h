#pragma once
// The two kinds of byte text the program keeps, and their way into and out of Qt:
// ledger and file-format text is single-byte Windows-1252 (Latin-1 for every printable character, and it holds
// "€" and the typographic quotes besides); paths are in the local 8-bit encoding.

#include <QString>
#include <array>
#include <string>
#include <string_view>

namespace klunk {

namespace detail {
// Bytes 0x80 to 0x9F of Windows-1252. The five bytes it leaves undefined read as the control characters of the
// same number, as Windows reads them, so that every byte of an existing file comes back unchanged when saved.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character, or -1 when Windows-1252 cannot hold it.
inline int Windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
        if (kWindows1252High[i] == c)
            return int(0x80 + i);
    return -1;
}
}  // namespace detail

inline QString FromLedgerText(std::string_view text)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        out += QChar(byte >= 0x80 && byte < 0xA0 ? detail::kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    return out;
}

// Whether the ledger's single-byte text can hold a character; the entry box refuses the others as they are typed.
inline bool LedgerCanHold(QChar c)
{
    return detail::Windows1252Byte(c.unicode()) >= 0;
}

// Typed text as the single-byte text the ledger stores ("?" for a character it cannot hold, which the entry box
// never lets through).
inline std::string ToLedgerText(const QString& text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const int byte = detail::Windows1252Byte(c.unicode());
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

inline QString FromLocalText(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

}  // namespace klunk
