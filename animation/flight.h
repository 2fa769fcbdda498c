#pragma once
// The airship's flights across the clock window without the window: the choice of a path,
// the advance per frame, the test for having left the screen, what a frame draws where
// (lights, searchlight, time) and the time text itself.

#include <cstdint>
#include <string>
#include <vector>

namespace klunk {

// The screen-filling window (W × H) and the airship picture (w × h).
struct FlightArea {
    int W = 0;
    int H = 0;
    int w = 100;
    int h = 100;
};

// Positions in pixels, with fractions as the flight keeps them.
struct Flight {
    int kind = 0;  // 0 to 8, the row of the path table
    float x = 0;   // facing right: the picture's left edge; facing left: its right edge
    float y = 0;
    int dx = 0;
    int dy = 0;
    // Offset of the saved background from (x, y); 2 marks the wandering path, 1 − w a left-facing one.
    float ox = 0;
    float oy = 0;
    float speed = 1;  // pixels per frame along each axis, 1 to 9
};

// The kind of path from one random number: 256 × r rounded, halves to even, modulo 9.
int FlightKind(double r);
// The start of a flight of kind `k`; `u` is the random number that places it.
Flight FlightOfKind(int k, double u, const FlightArea& area);
// A new flight: its kind and start from the next two random numbers.
Flight PickFlight(const FlightArea& area);
// The speed of a new flight, 1 to 9, from the next random number.
float DrawFlightSpeed();

bool FacesRight(const Flight& f);
// One frame on: the wandering path goes one pixel right and a random step below 5 up or
// down; the others move `speed` along their direction.
void AdvanceFlight(Flight& f);
// True once the airship is out of sight.
bool FlightOver(const Flight& f, const FlightArea& area);

// The light colours. They start empty (0) and toggle every frame in which they are drawn.
struct LightColours {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t white = 0;
};
inline constexpr uint32_t kRedBright = 255, kRedDim = 128;
inline constexpr uint32_t kGreenBright = 65280, kGreenDim = 16384;
inline constexpr uint32_t kWhiteBright = 16777215, kWhiteDim = 8421504;
inline constexpr uint32_t kSearchlightGrey = 8947848;  // red, green and blue 136
inline constexpr uint32_t kTimeYellow = 65535;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

struct Light {
    int x, y;
    uint32_t colour;
};

// What one frame of the airship draws, in whole pixels (halves rounded to even).
struct AirshipFrame {
    PixelRect saved;   // the background kept and put back: (x + ox, y + oy), w × h
    int pictureX = 0;  // left edge of the (possibly mirrored) picture
    int pictureY = 0;
    bool mirrored = false;
    Light lights[3]{};  // the coloured light, then the two white ones
    bool searchlight = false;
    double beamX = 0, beamY = 0, beamRadius = 0, beamFrom = 0, beamTo = 0;  // radians, counter-clockwise
    double textX = 0, textY = 0;
};

// Plans a frame: toggles the lights that it draws and places the searchlight (night sky only)
// and the time.
AirshipFrame PlanAirship(const Flight& f, LightColours& lights, int nightSky, const FlightArea& area);

// The searchlight's wedge inside the window, row by row: the pixels from x0 to x1 (both
// included) of each row whose centre the wedge covers.
struct PixelRow {
    int y, x0, x1;
};
std::vector<PixelRow> SearchlightRows(const AirshipFrame& frame, const FlightArea& area);

// Horizontal bands of `bandHeight` rows that together cover the searchlight's wedge inside the
// window, so that only they need drawing afresh.
std::vector<PixelRect> SearchlightBands(const AirshipFrame& frame, const FlightArea& area, int bandHeight = 16);

// The time of day as the airship shows it: "09:05 AM", "12:05 AM" after midnight, "01:15 PM".
std::string TimeText(int hour, int minute);
// The time's colour alternates grey and yellow from frame to frame.
uint32_t NextTimeColour(uint32_t current);

}  // namespace klunk
