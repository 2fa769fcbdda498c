#pragma once
// Colours travel through the program as packed 24-bit numbers, red in the low byte
// (value = red + 256 × green + 65536 × blue); this is the one place they become QColor.

#include "colours/packed_colour.h"

#include <QColor>
#include <cstdint>

namespace klunk {

inline QColor ToQColor(uint32_t packed)
{
    return QColor(int(packed & 0xff), int((packed >> 8) & 0xff), int((packed >> 16) & 0xff));
}
inline uint32_t FromQColor(const QColor& c)
{
    return Rgb(c.red(), c.green(), c.blue());
}
inline uint32_t FromQRgb(QRgb rgb)
{
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

namespace colours {
inline constexpr uint32_t Black = 0;
inline constexpr uint32_t Yellow = Rgb(255, 255, 0);
inline constexpr uint32_t OrangeRed = 16639;       // 255, 64, 0
inline constexpr uint32_t MainBackground = 16624;  // 240, 64, 0
inline constexpr uint32_t Highlight = 8425727;     // 255, 144, 128
inline constexpr uint32_t Byline = 8256;           // 64, 32, 0
inline constexpr uint32_t Orange = 33023;          // 255, 128, 0
inline constexpr uint32_t PaleYellow = 8454143;    // 255, 255, 128
inline constexpr uint32_t EntryDesign = 49344;     // 192, 192, 0
inline constexpr uint32_t Red = Rgb(255, 0, 0);
}  // namespace colours

}  // namespace klunk
