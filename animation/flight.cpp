#include "animation/flight.h"

#include "animation/random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace klunk {

namespace {
int Round(double v)
{
    return int(std::nearbyint(v));  // halves to the even neighbour
}
}  // namespace

int FlightKind(double r)
{
    return Round(256 * r) % 9;
}

Flight FlightOfKind(int k, double u, const FlightArea& a)
{
    const float W = float(a.W), H = float(a.H), w = float(a.w), h = float(a.h);
    const float U = float(u);
    // Kinds 4 to 7 enter across one of two edges, chosen by where c falls along W + H.
    const float c = U * (W + H);
    Flight f;
    f.kind = k;
    switch (k) {
    case 0: f = {k, -w, U * (H - h / 3) - h / 3, 1, 0, 0}; break;
    case 1: f = {k, U * (W + w / 3) - w / 3, -h, 0, 1, 0}; break;
    case 2: f = {k, W + w, U * (H - h / 3) - h / 3, -1, 0, 1 - w}; break;
    case 3: f = {k, U * (W + w / 3) - w / 3, H, 0, -1, 0}; break;
    case 4: f = {k, c > H ? c - H + w : W + w, c > H ? -h : c - h, -1, 1, 1 - w}; break;
    case 5: f = {k, c > W ? W + w : c + w, c > W ? H - (c - W) : H, -1, -1, 1 - w}; break;
    case 6: f = {k, c > H ? c - H - w : -w, c > H ? -h : c - h, 1, 1, 0}; break;
    case 7: f = {k, c > W ? -w : c - w, c > W ? c - W : H, 1, -1, 0}; break;
    default: f = {8, -w, U * (H + h / 3) - h / 3, 1, 1, 2}; break;
    }
    return f;
}

Flight PickFlight(const FlightArea& area)
{
    const int k = FlightKind(Rnd());
    return FlightOfKind(k, Rnd(), area);
}

float DrawFlightSpeed()
{
    return float(1 + int(Rnd() * 9));
}

bool FacesRight(const Flight& f)
{
    return f.ox == 0 || f.ox == 2;
}

void AdvanceFlight(Flight& f)
{
    if (f.ox == 2) {
        const int r = int(Rnd() * 2);
        f.x += 1;
        const float step = float(Rnd() * 5);
        f.y += r == 0 ? step : -step;
        return;
    }
    f.x += float(f.dx) * f.speed;
    f.y += float(f.dy) * f.speed;
}

bool FlightOver(const Flight& f, const FlightArea& a)
{
    return f.x < float(-a.w) || f.x > float(a.W + a.w) || f.y < float(-a.h) || f.y > float(a.H + a.h);
}

AirshipFrame PlanAirship(const Flight& f, LightColours& lights, int nightSky, const FlightArea& area)
{
    // Everything is placed from the rounded reference point, so the picture, the lights and
    // the saved background keep their distances whatever the fractions.
    const int X = Round(f.x), Y = Round(f.y);
    const int ox = Round(f.ox), oy = Round(f.oy);
    AirshipFrame frame;
    frame.saved = {X + ox, Y + oy, area.w, area.h};
    frame.mirrored = !FacesRight(f);
    // Mirrored, the picture lies left of x; one column further right than "left of x" would put
    // it, it covers exactly the background saved at x + 1 − w.
    frame.pictureX = frame.mirrored ? X + 1 - area.w : X;
    frame.pictureY = Y;

    lights.white = lights.white == kWhiteBright ? kWhiteDim : kWhiteBright;
    if (frame.mirrored) {
        lights.green = lights.green == kGreenBright ? kGreenDim : kGreenBright;
        frame.lights[0] = {X - 44, Y + 81, lights.green};
        frame.lights[1] = {X - 2, Y + 9, lights.white};
        frame.lights[2] = {X - 98, Y + 48, lights.white};
    } else {
        lights.red = lights.red == kRedBright ? kRedDim : kRedBright;
        frame.lights[0] = {X + 44, Y + 81, lights.red};
        frame.lights[1] = {X + 2, Y + 9, lights.white};
        frame.lights[2] = {X + 98, Y + 48, lights.white};
    }

    frame.searchlight = nightSky == 1;
    frame.beamRadius = area.W + area.H;
    frame.beamY = Y + 70;
    if (frame.mirrored) {
        frame.beamX = X - 60;
        frame.beamFrom = 3.27;
        frame.beamTo = 3.42;
    } else {
        frame.beamX = X + 60;
        frame.beamFrom = 6.0;
        frame.beamTo = 6.15;
    }
    frame.textX = X + 23 + ox;
    frame.textY = Y + 38 + oy;
    return frame;
}

namespace {
using Corner = std::pair<double, double>;

// The wedge is convex: its centre and points along its arc. Between the points the arc bulges
// by less than a pixel at this wedge's width.
std::vector<Corner> WedgeCorners(const AirshipFrame& frame)
{
    constexpr int kArcPoints = 9;
    std::vector<Corner> corners{{frame.beamX, frame.beamY}};
    for (int i = 0; i < kArcPoints; ++i) {
        const double a = frame.beamFrom + (frame.beamTo - frame.beamFrom) * i / (kArcPoints - 1);
        corners.emplace_back(frame.beamX + frame.beamRadius * std::cos(a),
                             frame.beamY - frame.beamRadius * std::sin(a));
    }
    return corners;
}

// Where the convex outline crosses the rows from lo to hi: the leftmost and rightmost x.
bool SpanBetween(const std::vector<Corner>& corners, double lo, double hi, double& left, double& right)
{
    left = 1e300;
    right = -1e300;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        auto [x1, y1] = corners[i];
        auto [x2, y2] = corners[(i + 1) % corners.size()];
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (y2 < lo || y1 > hi)
            continue;
        const auto xAt = [&](double y) { return y2 == y1 ? x1 : x1 + (x2 - x1) * (y - y1) / (y2 - y1); };
        const double xa = xAt(std::max(y1, lo)), xb = xAt(std::min(y2, hi));
        left = std::min({left, xa, xb});
        right = std::max({right, xa, xb});
    }
    return left <= right;
}
}  // namespace

std::vector<PixelRow> SearchlightRows(const AirshipFrame& frame, const FlightArea& area)
{
    const std::vector<Corner> corners = WedgeCorners(frame);
    double top = corners[0].second, bottom = top;
    for (const auto& [x, y] : corners) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    std::vector<PixelRow> rows;
    const int first = std::max(0, int(std::floor(top)));
    const int last = std::min(area.H - 1, int(std::ceil(bottom)));
    for (int y = first; y <= last; ++y) {
        double left, right;
        if (!SpanBetween(corners, y + 0.5, y + 0.5, left, right))
            continue;
        // The pixels whose centres lie inside; where the wedge is thinner than that, the one it passes through.
        int x0 = int(std::ceil(left - 0.5)), x1 = int(std::floor(right - 0.5));
        if (x0 > x1)
            x0 = x1 = int(std::floor((left + right) / 2));
        x0 = std::max(x0, 0);
        x1 = std::min(x1, area.W - 1);
        if (x0 <= x1)
            rows.push_back({y, x0, x1});
    }
    return rows;
}

std::vector<PixelRect> SearchlightBands(const AirshipFrame& frame, const FlightArea& area, int bandHeight)
{
    const std::vector<Corner> corners = WedgeCorners(frame);
    double top = corners[0].second, bottom = top;
    for (const auto& [x, y] : corners) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // The margin covers the arc's bulge between its points and the outline's pixel.
    constexpr int kMargin = 2;
    const int firstRow = std::max(0, int(std::floor(top)) - kMargin);
    const int lastRow = std::min(area.H - 1, int(std::ceil(bottom)) + kMargin);

    std::vector<PixelRect> bands;
    for (int y0 = firstRow - firstRow % bandHeight; y0 <= lastRow; y0 += bandHeight) {
        double left, right;
        if (!SpanBetween(corners, y0 - kMargin, y0 + bandHeight + kMargin, left, right))
            continue;
        const int x0 = std::max(0, int(std::floor(left)) - kMargin);
        const int x1 = std::min(area.W, int(std::ceil(right)) + kMargin + 1);
        const int rowEnd = std::min(area.H, y0 + bandHeight);
        if (x1 > x0 && rowEnd > y0)
            bands.push_back({x0, y0, x1 - x0, rowEnd - y0});
    }
    return bands;
}

std::string TimeText(int hour, int minute)
{
    const char* suffix = "AM";
    if (hour > 12) {
        hour -= 12;
        suffix = "PM";
    }
    if (hour == 12)
        suffix = "PM";
    if (hour == 0) {
        hour = 12;
        suffix = "AM";
    }
    char text[32];  // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour, minute, suffix);
    return text;
}

uint32_t NextTimeColour(uint32_t current)
{
    return current == kSearchlightGrey ? kTimeYellow : kSearchlightGrey;
}

}  // namespace klunk
