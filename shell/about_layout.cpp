/*
 * Supplies the About screen's fixed lines of text and the sum that centres each one.
 */
#include "shell/about_layout.h"

#include "colours/packed_colour.h"

namespace klunk {

const std::array<AboutLine, 7>& AboutLines()
{
    static constexpr uint32_t kYellow = Rgb(255, 255, 0);      // 65535
    // Red is in the lowest byte: 255 + 128 * 256 = 33023.
    static constexpr uint32_t kOrange = Rgb(255, 128, 0);      // 33023
    static constexpr uint32_t kLavender = Rgb(170, 170, 255);  // 16755370
    static const std::array<AboutLine, 7> lines{{
        {"The Klunk's", kYellow, 0},
        {"Budget Program", kYellow, 0},
        {"Klunk Software, by Brumbo and the KLUNK developers", kOrange, 10},
        {"Free to share under the MIT licence: see license.doc", kOrange, 10},
        {"Music: the tricycle tune, the clock tune and the", kLavender, 10},
        {"music box were composed and synthesised for KLUNK", kLavender, 10},
        {"by the KLUNK developers, as were all its sounds", kLavender, 10},
    }};
    return lines;
}

double CentredLeft(int innerWidth, int lineWidth)
{
    // Dividing by 2.0 keeps the half pixel: 641 and 200 give 220.5. A line wider than the window
    // gives a negative left edge.
    return innerWidth / 2.0 - lineWidth / 2.0;
}

}  // namespace klunk
