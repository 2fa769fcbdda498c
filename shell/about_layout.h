#pragma once
// The About screen's lines: seven of them, centred, written downwards from 100 pixels.

#include <array>
#include <cstdint>
#include <string_view>

namespace klunk {

inline constexpr int kAboutTop = 100;
inline constexpr int kAboutSeconds = 5;

struct AboutLine {
    std::string_view text;
    uint32_t colour;
    double fontSize;  // 0: the second window's current font size
};
const std::array<AboutLine, 7>& AboutLines();

// Left edge of a centred line: half the inner width minus half the line's width.
double CentredLeft(int innerWidth, int lineWidth);

}  // namespace klunk
