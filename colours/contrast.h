#pragma once
// How far a text stands out from what lies behind it, as the WCAG 2.1 contrast ratio measures it,
// and the nearest colour that stands out enough. No Qt here, so window-free rules and tests use it too.

#include "colours/packed_colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace klunk {

// Contrast a text needs at the least, and what it gets where its colour can reach it.
inline constexpr double kContrastFloor = 4.5;
inline constexpr double kContrastAim = 7.0;

// The relative luminance of a packed colour (red in the low byte), 0 for black to 1 for white.
inline double RelativeLuminance(uint32_t packed)
{
    auto linear = [](uint32_t channel) {
        const double c = double(channel & 0xff) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(packed) + 0.7152 * linear(packed >> 8) + 0.0722 * linear(packed >> 16);
}

// From 1 (the same luminance) to 21 (black against white); the order of the two does not matter.
inline double ContrastRatio(uint32_t a, uint32_t b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `colour` moved toward black or white, whichever stands out more from `background`, just far enough
// to reach `aim` against it; the extreme itself where the aim is out of reach (black or white reaches
// at least 4.58 against any background). A colour that already reaches the aim stays as it is.
inline uint32_t LiftedColour(uint32_t colour, uint32_t background, double aim = kContrastAim)
{
    if (ContrastRatio(colour, background) >= aim)
        return colour;
    const uint32_t extreme = ContrastRatio(Rgb(0, 0, 0), background) >= ContrastRatio(Rgb(255, 255, 255), background)
                                 ? Rgb(0, 0, 0)
                                 : Rgb(255, 255, 255);
    if (ContrastRatio(extreme, background) < aim)
        return extreme;
    auto mix = [&](int step) {
        auto channel = [&](int shift) {
            const int from = int((colour >> shift) & 0xff);
            const int to = int((extreme >> shift) & 0xff);
            return from + (to - from) * step / 16;
        };
        return Rgb(channel(0), channel(8), channel(16));
    };
    // Sixteen steps are fine enough for a colour to keep its hue, coarse enough to stay a short loop.
    for (int step = 1; step < 16; ++step)
        if (ContrastRatio(mix(step), background) >= aim)
            return mix(step);
    return extreme;
}

}  // namespace klunk
