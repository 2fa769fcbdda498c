/*
 * Checks the arithmetic of the flights without a window. A random number gives a kind,
 * FlightOfKind turns it into a start and a direction, AdvanceFlight moves the flight until
 * FlightOver, and PlanAirship works out where a frame's parts go; the searchlight's bands and rows
 * are derived from that plan. Two things carry state from call to call: the random sequence, which
 * tests seed with Randomize before they draw, and the LightColours handed to PlanAirship.
 */
#include "animation/flight.h"
#include "animation/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace klunk {
namespace {

// W, H, then the airship's w and h: a flight goes on while x is within -100 to 740 and y within
// -100 to 580.
const FlightArea kArea{640, 480, 100, 100};

TEST(FlightKindTest, RoundsHalvesToEvenThenTakesNine)
{
    EXPECT_EQ(FlightKind(0.0), 0);
    EXPECT_EQ(FlightKind(4.5 / 256), 4);  // 4.5 → 4
    EXPECT_EQ(FlightKind(5.5 / 256), 6);  // 5.5 → 6
    EXPECT_EQ(FlightKind(8.4 / 256), 8);
    EXPECT_EQ(FlightKind(9.4 / 256), 0);
    // 0.9999999 * 256 rounds up to 256, and 256 = 28 * 9 + 4, so the numbers just below 1 give
    // kind 4.
    EXPECT_EQ(FlightKind(0.9999999), 4) << "256 modulo 9";
}

struct KindCase {
    const char* name;
    int kind;
    double u;
    float x, y;
    int dx, dy;
    float ox;
    bool facesRight;
};
class FlightOfKindTest : public ::testing::TestWithParam<KindCase> {};
TEST_P(FlightOfKindTest, StartsAtItsEdgeHeadingItsWay)
{
    const KindCase& c = GetParam();
    // Diagonal kinds lay two edges end to end, W + H = 1120 long, and go the fraction u along
    // them. Kind 4 with 0.5 gets 560, past H, so it starts on the top edge at x = 560 - 480 + 100
    // = 180; with 0.25 it gets 280 and starts on the right edge at y = 280 - 100 = 180.
    const Flight f = FlightOfKind(c.kind, c.u, kArea);
    EXPECT_FLOAT_EQ(f.x, c.x);
    // Straight kinds use one edge and a third of the airship's size: kind 0 with 0.5 starts at 0.5
    // * (480 - 33.3) - 33.3 = 190.
    EXPECT_FLOAT_EQ(f.y, c.y);
    EXPECT_EQ(f.dx, c.dx);
    EXPECT_EQ(f.dy, c.dy);
    EXPECT_FLOAT_EQ(f.ox, c.ox);
    EXPECT_EQ(f.oy, 0.0f);
    EXPECT_EQ(FacesRight(f), c.facesRight);
}
// W 640, H 480, w = h = 100; with u = 0.5, c = 560 (past H, short of W); with u = 0.25, c = 280.
INSTANTIATE_TEST_SUITE_P(
    Flight, FlightOfKindTest,
    ::testing::Values(KindCase{"k0_from_left", 0, 0.5, -100, 0.5f * (480 - 100.f / 3) - 100.f / 3, 1, 0, 0, true},
                      KindCase{"k1_from_top", 1, 0.5, 0.5f * (640 + 100.f / 3) - 100.f / 3, -100, 0, 1, 0, true},
                      KindCase{"k2_from_right", 2, 0.5, 740, 0.5f * (480 - 100.f / 3) - 100.f / 3, -1, 0, -99, false},
                      KindCase{"k3_from_bottom", 3, 0.5, 0.5f * (640 + 100.f / 3) - 100.f / 3, 480, 0, -1, 0, true},
                      KindCase{"k4_top_edge", 4, 0.5, 560 - 480 + 100, -100, -1, 1, -99, false},
                      KindCase{"k4_right_edge", 4, 0.25, 740, 280 - 100, -1, 1, -99, false},
                      KindCase{"k5_bottom_edge", 5, 0.5, 660, 480, -1, -1, -99, false},
                      KindCase{"k5_right_edge", 5, 0.75, 740, 480 - (840 - 640), -1, -1, -99, false},
                      KindCase{"k6_top_edge", 6, 0.5, 560 - 480 - 100, -100, 1, 1, 0, true},
                      KindCase{"k6_left_edge", 6, 0.25, -100, 180, 1, 1, 0, true},
                      KindCase{"k7_bottom_edge", 7, 0.5, 460, 480, 1, -1, 0, true},
                      KindCase{"k7_left_edge", 7, 0.75, -100, 200, 1, -1, 0, true},
                      KindCase{"k8_wandering", 8, 0.5, -100, 0.5f * (480 + 100.f / 3) - 100.f / 3, 1, 1, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickFlightTest, KindAndStartComeFromTwoNumbers)
{
    Randomize(1234);
    // The initialisers run left to right, so r is the first number, u the second and the speed the
    // third. Seeding again replays them; the speed matches at the end only if PickFlight takes
    // exactly two numbers.
    const double r = Rnd(), u = Rnd();
    const float speedNumber = float(1 + int(Rnd() * 9));
    Randomize(1234);
    const Flight f = PickFlight(kArea);
    EXPECT_EQ(f.kind, FlightKind(r));
    EXPECT_FLOAT_EQ(f.x, FlightOfKind(FlightKind(r), u, kArea).x);
    EXPECT_FLOAT_EQ(f.y, FlightOfKind(FlightKind(r), u, kArea).y);
    EXPECT_EQ(DrawFlightSpeed(), speedNumber);
}

TEST(PickFlightTest, EveryKindComesUpAndSpeedsStayFromOneToNine)
{
    Randomize(42);
    int seen = 0;
    for (int i = 0; i < 2000; ++i) {
        // One bit per kind, 0 to 8; all nine together make 0x1ff.
        seen |= 1 << PickFlight(kArea).kind;
        const float speed = DrawFlightSpeed();
        ASSERT_GE(speed, 1);
        ASSERT_LE(speed, 9);
    }
    EXPECT_EQ(seen, 0x1ff);
}

TEST(AdvanceTest, StraightPathsMoveTheirSpeedAlongTheirDirection)
{
    Flight f = FlightOfKind(5, 0.5, kArea);
    f.speed = 7;
    AdvanceFlight(f);
    // Kind 5 starts at (660, 480) with both directions -1, so a speed of 7 takes it to (653, 473).
    EXPECT_FLOAT_EQ(f.x, 653);
    EXPECT_FLOAT_EQ(f.y, 473);
}

TEST(AdvanceTest, TheWanderingPathGoesOneRightAndLessThanFiveUpOrDown)
{
    Randomize(99);
    Flight f = FlightOfKind(8, 0.5, kArea);
    f.speed = 9;  // not used by this path
    bool up = false, down = false;
    for (int i = 1; i <= 500; ++i) {
        const float y = f.y;
        AdvanceFlight(f);
        ASSERT_FLOAT_EQ(f.x, -100.0f + i);
        ASSERT_LT(std::fabs(f.y - y), 5.0f);
        up |= f.y < y;
        down |= f.y > y;
        ASSERT_TRUE(FacesRight(f));
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
}

struct ExitCase {
    const char* name;
    float x, y;
    bool over;
};
class ExitTest : public ::testing::TestWithParam<ExitCase> {};
TEST_P(ExitTest, OverOnlyOncePastTheBounds)
{
    Flight f;
    f.x = GetParam().x;
    f.y = GetParam().y;
    EXPECT_EQ(FlightOver(f, kArea), GetParam().over);
}
// Each bound is tried exactly on it, where the flight still goes on, and just past it. The half
// pixels show that positions are compared unrounded: -100.5 is already over, though rounding to
// even would give -100.
INSTANTIATE_TEST_SUITE_P(
    Flight, ExitTest,
    ::testing::Values(ExitCase{"left_edge_start", -100, 10, false}, ExitCase{"past_left", -100.5f, 10, true},
                      ExitCase{"right_bound", 740, 10, false}, ExitCase{"past_right", 741, 10, true},
                      ExitCase{"top_bound", 10, -100, false}, ExitCase{"past_top", 10, -101, true},
                      ExitCase{"bottom_bound", 10, 580, false}, ExitCase{"past_bottom", 10, 580.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdvanceTest, AStraightFlightFromTheLeftEndsWhenItPassesTheRightBound)
{
    Flight f = FlightOfKind(0, 0.3, kArea);
    f.speed = 1;
    int frames = 0;
    while (!FlightOver(f, kArea)) {
        AdvanceFlight(f);
        ++frames;
    }
    // 840 steps lead from -100 to 740, which still counts as in flight; step 841 ends it.
    EXPECT_FLOAT_EQ(f.x, 741);
    EXPECT_EQ(frames, 841);
}

TEST(LightsTest, StartEmptyThenBlinkOnlyWhenDrawn)
{
    LightColours lights;
    Flight right = FlightOfKind(0, 0.5, kArea);
    right.x = 200;
    right.y = 100;
    Flight left = FlightOfKind(2, 0.5, kArea);
    left.x = 400;
    left.y = 100;

    // PlanAirship toggles the colours it is given and leaves them there for the next call. White
    // changes on each call whichever way the flight faces, here bright, dim, bright; red and green
    // change only when their own side is drawn.
    AirshipFrame a = PlanAirship(right, lights, 0, kArea);
    EXPECT_EQ(a.lights[0].colour, kRedBright) << "the first red light in a run is bright";
    EXPECT_EQ(a.lights[1].colour, kWhiteBright);
    EXPECT_EQ(lights.green, 0u);
    a = PlanAirship(right, lights, 0, kArea);
    EXPECT_EQ(a.lights[0].colour, kRedDim);
    EXPECT_EQ(a.lights[2].colour, kWhiteDim);

    a = PlanAirship(left, lights, 0, kArea);
    EXPECT_EQ(a.lights[0].colour, kGreenBright) << "the first green light in a run is bright";
    EXPECT_EQ(a.lights[1].colour, kWhiteBright);
    EXPECT_EQ(lights.red, kRedDim) << "the red light waits for the next right-facing frame";
    a = PlanAirship(left, lights, 0, kArea);
    EXPECT_EQ(a.lights[0].colour, kGreenDim);
    a = PlanAirship(right, lights, 0, kArea);
    EXPECT_EQ(a.lights[0].colour, kRedBright);
}

TEST(PlanAirshipTest, RightFacingFrameSitsRightOfX)
{
    LightColours lights;
    Flight f = FlightOfKind(0, 0.5, kArea);
    f.x = 200.5f;  // rounds to 200
    f.y = 101.5f;  // rounds to 102
    const AirshipFrame a = PlanAirship(f, lights, 1, kArea);
    EXPECT_FALSE(a.mirrored);
    EXPECT_EQ(a.pictureX, 200);
    EXPECT_EQ(a.pictureY, 102);
    EXPECT_EQ(a.saved, (PixelRect{200, 102, 100, 100}));
    // Parts sit at fixed offsets from the rounded corner (200, 102): the coloured lamp 44 right
    // and 81 down, the white ones 2 and 98 right, the beam's apex 60 right and 70 down, the text
    // 23 right and 38 down.
    EXPECT_EQ(a.lights[0].x, 244);
    EXPECT_EQ(a.lights[0].y, 183);
    EXPECT_EQ(a.lights[1].x, 202);
    EXPECT_EQ(a.lights[2].x, 298);
    EXPECT_EQ(a.lights[2].y, 150);
    EXPECT_TRUE(a.searchlight);
    EXPECT_EQ(a.beamX, 260);
    EXPECT_EQ(a.beamY, 172);
    // W + H = 1120 is more than the window's diagonal of 800, so the beam runs out of the window
    // from wherever its apex lies inside.
    EXPECT_EQ(a.beamRadius, 640 + 480);
    EXPECT_EQ(a.beamFrom, 6.0);
    EXPECT_EQ(a.beamTo, 6.15);
    EXPECT_EQ(a.textX, 223);
    EXPECT_EQ(a.textY, 140);
}

TEST(PlanAirshipTest, LeftFacingFrameIsMirroredOntoItsSavedBackground)
{
    LightColours lights;
    Flight f = FlightOfKind(4, 0.5, kArea);
    f.x = 400;
    f.y = 100;
    const AirshipFrame a = PlanAirship(f, lights, 0, kArea);
    EXPECT_TRUE(a.mirrored);
    // Mirroring counts offsets leftwards from x: the lamp is at 400 - 44 = 356, and the 100 pixels
    // saved run from 400 - 99 = 301 to 400.
    EXPECT_EQ(a.saved, (PixelRect{301, 100, 100, 100}));
    EXPECT_EQ(a.pictureX, a.saved.x) << "the mirrored picture covers exactly what was saved";
    EXPECT_EQ(a.lights[0].x, 356);
    EXPECT_EQ(a.lights[1].x, 398);
    EXPECT_EQ(a.lights[2].x, 302);
    EXPECT_FALSE(a.searchlight);
    EXPECT_EQ(a.beamX, 340);
    // The right-facing angles mirrored about the vertical, 3 * pi - 6.15 and 3 * pi - 6.0, cut to
    // two decimals. They are filled in even though no searchlight is drawn under this sky.
    EXPECT_EQ(a.beamFrom, 3.27);
    EXPECT_EQ(a.beamTo, 3.42);
    EXPECT_EQ(a.textX, 400 + 23 - 99);
}

TEST(PlanAirshipTest, WanderingFrameSavesTwoPixelsRightAndPrintsThere)
{
    LightColours lights;
    Flight f = FlightOfKind(8, 0.5, kArea);
    f.x = 50;
    f.y = 60;
    const AirshipFrame a = PlanAirship(f, lights, 0, kArea);
    EXPECT_FALSE(a.mirrored);
    // Kind 8's ox of 2 shifts the saved square and the text but not the picture: 50 + 2 = 52, and
    // 52 + 23 = 75.
    EXPECT_EQ(a.saved, (PixelRect{52, 60, 100, 100}));
    EXPECT_EQ(a.pictureX, 50);
    EXPECT_EQ(a.textX, 75);
}

// Every pixel of the wedge that lies in the window is inside one of the bands.
class SearchlightBandsTest : public ::testing::TestWithParam<int> {};
TEST_P(SearchlightBandsTest, CoverTheWholeWedgeInTheWindow)
{
    const FlightArea area{1920, 1080, 100, 100};
    const int kind = GetParam();
    LightColours lights;
    Flight f = FlightOfKind(kind, 0.5, area);
    f.x = kind == 2 ? 1500 : 300;
    f.y = 300;
    const AirshipFrame a = PlanAirship(f, lights, 1, area);
    const auto bands = SearchlightBands(a, area);
    ASSERT_FALSE(bands.empty());
    long covered = 0, total = 0;
    for (int y = 0; y < area.H; y += 3) {
        for (int x = 0; x < area.W; x += 3) {
            const double ddx = x - a.beamX, ddy = a.beamY - y;
            double angle = std::atan2(ddy, ddx);
            // atan2 gives -pi to pi while the beam's angles count from 0 to 2 * pi; without the
            // turn added, a right-facing beam near -0.2 would never match 6.08.
            if (angle < 0)
                angle += 2 * M_PI;
            if (std::hypot(ddx, ddy) > a.beamRadius || angle < a.beamFrom || angle > a.beamTo)
                continue;
            ++total;
            bool inside = false;
            for (const PixelRect& b : bands)
                inside |= b.contains(x, y);
            covered += inside;
        }
    }
    EXPECT_GT(total, 1000);
    EXPECT_EQ(covered, total);

    // The rows drawn are the wedge's pixels to within a pixel, and inside the bands.
    long inRows = 0, rowsTotal = 0;
    for (const PixelRow& row : SearchlightRows(a, area)) {
        for (int x = row.x0; x <= row.x1; ++x) {
            const double ddx = x + 0.5 - a.beamX, ddy = a.beamY - (row.y + 0.5);
            double angle = std::atan2(ddy, ddx);
            if (angle < 0)
                angle += 2 * M_PI;
            // A pixel's width seen from the centre, as an angle, with room for the apex.
            const double slack = 1.5 / std::max(1.0, std::hypot(ddx, ddy));
            ++rowsTotal;
            inRows += angle >= a.beamFrom - slack && angle <= a.beamTo + slack;
            bool inBand = false;
            for (const PixelRect& b : bands)
                inBand |= b.contains(x, row.y);
            ASSERT_TRUE(inBand) << x << "," << row.y;
        }
    }
    // The rows should hold about nine times the sampled pixels; asking for more than eight keeps
    // rows that are too short, yet inside the wedge, from passing.
    EXPECT_GT(rowsTotal, total * 8);  // the samples above took one pixel in nine
    EXPECT_EQ(inRows, rowsTotal);
    long area_ = 0;
    for (const PixelRect& b : bands) {
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.width, area.W);
        area_ += long(b.width) * b.height;
    }
    // A third of this window is 691,200 pixels. Overlapping bands count twice in the sum, so heavy
    // overlap would fail here too.
    EXPECT_LT(area_, long(area.W) * area.H / 3) << "the bands follow the wedge, not its bounding box";
}
INSTANTIATE_TEST_SUITE_P(Flight, SearchlightBandsTest, ::testing::Values(0, 2));

struct TimeCase {
    const char* name;
    int hour, minute;
    const char* text;
};
class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};
TEST_P(TimeTextTest, TwelveHourClockWithSuffix)
{
    EXPECT_EQ(TimeText(GetParam().hour, GetParam().minute), GetParam().text);
}
// Hours 0 and 12 both print as 12 and differ only in the suffix, 13 wraps to 01, and single digits
// are padded to two.
INSTANTIATE_TEST_SUITE_P(Flight, TimeTextTest,
                         ::testing::Values(TimeCase{"midnight", 0, 5, "12:05 AM"}, TimeCase{"nine", 9, 5, "09:05 AM"},
                                           TimeCase{"eleven", 11, 59, "11:59 AM"}, TimeCase{"noon", 12, 30, "12:30 PM"},
                                           TimeCase{"one_pm", 13, 15, "01:15 PM"}, TimeCase{"late", 23, 0, "11:00 PM"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeColourTest, GreyFirstThenYellowFrameByFrame)
{
    uint32_t colour = 33023;  // the window's text colour before the first frame
    // The next colour depends on the current one alone, with no frame counter: 33023 is not grey,
    // so it becomes grey, and grey becomes yellow.
    colour = NextTimeColour(colour);
    EXPECT_EQ(colour, kSearchlightGrey);
    colour = NextTimeColour(colour);
    EXPECT_EQ(colour, kTimeYellow);
    colour = NextTimeColour(colour);
    EXPECT_EQ(colour, kSearchlightGrey);
}

}  // namespace
}  // namespace klunk
