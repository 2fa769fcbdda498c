#pragma once
// The About screen's layout: the logo tiled over the whole window at the holder's outer size,
// and seven centred lines written downwards from 100 pixels.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace klunk {

// The logo's holder is a picture box with a sunken border of 2 pixels on every side; the
// tiles step by its outer size, so a strip of the window's black shows between the logos.
inline constexpr int kLogoSize = 150;
inline constexpr int kLogoHolderBorder = 2;
inline constexpr int kLogoPitch = kLogoSize + 2 * kLogoHolderBorder;

inline constexpr int kAboutTop = 100;
inline constexpr int kAboutSeconds = 5;

struct AboutLine {
    std::string_view text;
    uint32_t colour;
    double fontSize;  // 0: the second window's current font size
};
const std::array<AboutLine, 7>& AboutLines();

struct TilePlace {
    int x;
    int y;
    bool operator==(const TilePlace&) const = default;
};
// Top-left corners of the tiles, row by row from (0, 0), until width × height is covered.
std::vector<TilePlace> LogoTiles(int width, int height, int pitchWidth, int pitchHeight);

// Left edge of a centred line: half the inner width minus half the line's width.
double CentredLeft(int innerWidth, int lineWidth);

}  // namespace klunk
