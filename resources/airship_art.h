#pragma once
// Facts about the airship bitmaps that the clock window and the tests rely on. No Qt here.
//
// "tikkr2" is the airship in colour on pure black; "tikkr1" is its mask, black on white. A pixel is
// black in the mask exactly where the airship is not black, with two exceptions that keep the pair
// exact: the black time panel (black in both: it belongs to the ship, so the sky must not show
// through it) and the three gondola windows (white in the mask, lit yellow in the ship, so the sky
// glows through them after the AND and OR copies).

namespace klunk {

struct ArtRect {
    int x, y, width, height;
    constexpr bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The black panel on the envelope's side; the time is printed at (23, 38) inside it.
inline constexpr ArtRect kAirshipTimePanel{21, 36, 56, 18};
inline constexpr int kAirshipWindowCount = 3;

}  // namespace klunk
