#pragma once
// The expense pie chart as numbers: slices, labels and the circles of the drawing, for a window of inner size
// W x H pixels. Angles are radians counter-clockwise from 3 o'clock; a point at angle a on a circle of radius R
// about (cx, cy) lies at (cx + R cos a, cy - R sin a).

#include "ledger/ledger.h"
#include "reports/report_colours.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace klunk {

// The chart's full turn is 6.28, not 2 pi: a budget whose expenses equal its income keeps a hairline gap.
inline constexpr double kPieFullTurn = 6.28;
// The running sum starts a hair above zero, so the first slice starts a hair above 3 o'clock.
inline constexpr double kPieSumStart = 0.000001;
inline constexpr int kPieLayers = 21;  // depth d = 0, -1, ..., -20, one pixel further up and left each
inline constexpr int kPieColourCount = 14;

inline constexpr std::array<std::uint32_t, kPieColourCount> kPiePalette = {
    Rgb(0, 0, 128),   Rgb(0, 128, 0),     Rgb(0, 128, 128),   Rgb(128, 0, 0),   Rgb(128, 0, 128),
    Rgb(128, 128, 0), Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),
    Rgb(0, 255, 255), Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),
};

// The colour follows the row's index in the ledger, not the item's place among the expenses: (r mod 14) + 1.
int PieColourNumber(int row);
// Palette colour 1 to 14.
std::uint32_t PieColour(int colourNumber);

struct PiePoint {
    double x = 0;
    double y = 0;
};

struct PieCircle {
    PiePoint centre;
    double radius = 0;
};

// One depth layer: the black slice underneath and the coloured slice one pixel to its right.
struct PieLayer {
    int d = 0;
    PieCircle dark;      // centre (W/2 + 10 + d, H/2 + 10 + d), radius R
    PieCircle coloured;  // centre (W/2 + 11 + d, H/2 + 10 + d), radius R - 1
};

struct PieSlice {
    int row = 0;
    double a0 = 0;  // start angle
    double a1 = 0;  // end angle
    int colourNumber = 1;
    std::uint32_t colour = 0;
};

// Drawn in white: "." at (x, y) and directly after it the row's name, all 25 characters.
struct PieLabel {
    int row = 0;
    double x = 0;
    double y = 0;
    std::string name;  // the ItemName
    std::string text;  // "." followed by the name
};

// What the slices are shares of.
enum class PieBase { Income, Expenses, Nothing };

struct PieChart {
    double R = 0;                  // (H - 40) / 2
    PieCircle shadowRing;          // grey ring around the bottom layer: (W/2 + 10, H/2 + 10), R + 3
    std::vector<PieLayer> layers;  // in drawing order, d = 0 first
    PieCircle rimInner;            // black: (W/2 - 10, H/2 - 10), R
    PieCircle rimOuter;            // black: (W/2 - 11, H/2 - 11), R + 2
    std::vector<PieSlice> slices;  // drawn in every layer, in this order
    std::vector<PieLabel> labels;
    PieBase base = PieBase::Income;
    double baseTotal = 0;  // T: the income total, or the expense total when that is the base
    std::string notice;    // empty for an ordinary chart; otherwise why it is drawn differently
};

// A box in pixels: left, top, right, bottom (inclusive of the edges' pixels when rounded outwards).
// Where the chart's note goes: the bottom left corner, where the round chart leaves room and no label starts (the
// labels run rightwards from the rim). For a note from `left` to `right` that reaches down towards the bottom, this
// is the highest top at which it covers no circle of the chart (outlines included) and no label of
// `labelWidth` x `labelHeight`, and stays below the corner panel.
inline constexpr double kPieNoteMargin = 8;
inline constexpr double kPieCornerPanelBottom = 66;  // the "<ALT+F12" panel and a little room under it
double NoteAreaTop(const PieChart& chart, double left, double right, double labelWidth, double labelHeight);

// Slices for the expense section: from the first "e" row (searched from row 2) while the kind is not "f", never
// past row 100; A = the amount in cents as the totals count it (AmountCents), S starts at 0.000001, a0 = 6.28 (S/T -
// A/T), a1 = 6.28 S/T, labels at the mid angle m: x = W/2 - 10 + cos m (H/2 - 20), y = H/2 - 20 - sin m (H/2 - 20). T
// is the ledger's IncomeTotal. Where that would wrap the circle or divide by zero, the chart changes and says so in
// `notice`: no expense row draws nothing; slices (in cents) above a positive income, or any positive expenses with an
// income of zero or less, are drawn as shares of the slices' total; nothing positive to share draws nothing. A
// negative amount counts as zero: an empty slice that does not move the others. The note says the expenses are above
// the income only when the listing's totals say so. Angles stay within [0, 6.28].
PieChart ComputePie(const Ledger& ledger, double W, double H);

}  // namespace klunk
