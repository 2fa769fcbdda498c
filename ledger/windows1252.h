#pragma once
// The single-byte character set of budget files: Windows-1252, which reads every Latin-1 file the same and also
// holds "€" and the typographic quotes. Plain C++, for window code and window-free tools alike.

#include <array>
#include <cstddef>

namespace klunk {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes it leaves undefined read as the control characters of the
// same number, as Windows reads them, so that every byte of an existing file comes back unchanged when saved.
// Every other byte is the Unicode character of the same number.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character a byte stands for.
inline char16_t Windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t(byte);
}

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

}  // namespace klunk
