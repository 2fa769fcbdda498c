// The contrast ratio and the lifted colour, against ratios worked out by hand and by WCAG's own examples.
#include "colours/contrast.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

// One row of the ratio table. Which colour is the text and which the background does not matter,
// since the test tries both orders.
struct RatioCase {
    uint32_t a;
    uint32_t b;
    double ratio;
};

class ContrastRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ContrastRatioTest, MatchesTheMeasuredRatio)
{
    const RatioCase& c = GetParam();
    // The table rounds its ratios, so exact equality would fail: red on white is 1.05 / 0.2626,
    // about 3.998, and stands as 4.0.
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastRatioTest,
    ::testing::Values(RatioCase{Rgb(0, 0, 0), Rgb(255, 255, 255), 21.0}, RatioCase{Rgb(9, 9, 9), Rgb(9, 9, 9), 1.0},
                      // Grey 118 is the lightest on white that still passes the floor.
                      RatioCase{Rgb(118, 118, 118), Rgb(255, 255, 255), 4.54},
                      RatioCase{Rgb(255, 0, 0), Rgb(255, 255, 255), 4.0},
                      RatioCase{Rgb(0, 0, 255), Rgb(0, 0, 0), 2.44},         // income amounts in the listing
                      RatioCase{Rgb(255, 144, 128), Rgb(255, 64, 0), 1.60},  // the idle status line
                      RatioCase{Rgb(255, 255, 0), Rgb(0, 0, 0), 19.56},
                      RatioCase{Rgb(0, 128, 0), Rgb(255, 255, 255), 5.14}));

struct LiftCase {
    const char* what;
    uint32_t colour;
    uint32_t background;
};

class LiftedColourTest : public ::testing::TestWithParam<LiftCase> {};

TEST_P(LiftedColourTest, ReachesTheAimOrTheFloorWithTheExtreme)
{
    const LiftCase& c = GetParam();
    const uint32_t lifted = LiftedColour(c.colour, c.background);
    const double ratio = ContrastRatio(lifted, c.background);
    // A lift can reach the floor on any background: white's ratio times black's is 21, so the
    // better of the two is at least √21, about 4.58.
    EXPECT_GE(ratio, kContrastFloor) << c.what;
    const bool extreme = lifted == Rgb(0, 0, 0) || lifted == Rgb(255, 255, 255);
    // Falling short of the aim is accepted only from pure black or white, where no further lift is
    // possible.
    EXPECT_TRUE(ratio >= kContrastAim || extreme) << c.what;
    if (ContrastRatio(c.colour, c.background) >= kContrastAim) {
        EXPECT_EQ(lifted, c.colour) << c.what << ": a colour that passes stays";
    }
}

// The rows need both directions: black on the dark band can only go lighter, white on white only
// darker. On grey 118, white gives 4.54 and black about 4.62.
INSTANTIATE_TEST_SUITE_P(Pairs, LiftedColourTest,
                         ::testing::Values(LiftCase{"blue on black", Rgb(0, 0, 255), Rgb(0, 0, 0)},
                                           LiftCase{"status line", Rgb(255, 144, 128), Rgb(255, 64, 0)},
                                           LiftCase{"black on a dark band", Rgb(0, 0, 0), Rgb(64, 0, 0)},
                                           LiftCase{"yellow on black passes", Rgb(255, 255, 0), Rgb(0, 0, 0)},
                                           LiftCase{"same colour", Rgb(128, 128, 128), Rgb(128, 128, 128)},
                                           LiftCase{"the worst grey", Rgb(118, 118, 118), Rgb(118, 118, 118)},
                                           LiftCase{"white on white", Rgb(255, 255, 255), Rgb(255, 255, 255)}));

// The table test would accept white here, as its ratio on black is 21, so the hue needs its own
// check.
TEST(LiftedColourTest, KeepsTheHueWhereTheAimIsReachedOnTheWay)
{
    // Blue on black becomes a lighter blue, not white.
    const uint32_t lifted = LiftedColour(Rgb(0, 0, 255), Rgb(0, 0, 0));
    EXPECT_NE(lifted, Rgb(255, 255, 255));
    // Blue sits in bits 16 to 23 and red in the low byte, the reverse of QRgb.
    EXPECT_GT(int((lifted >> 16) & 0xff), int(lifted & 0xff));
}

}  // namespace
}  // namespace klunk
