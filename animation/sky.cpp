/*
 * Picks the sky picture for an hour and works out which slice of it a frame stretches over the
 * window. No state is kept here: the caller owns the tick count, pan and magnification, which are
 * changed through references. SkyFrame reseeds the program's shared random generator, so every
 * later draw from it follows from that second.
 */
#include "animation/sky.h"

#include "animation/random.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace klunk {

bool SkyChoice::operator==(const SkyChoice& other) const
{
    return nightSky == other.nightSky && std::string_view(picture) == std::string_view(other.picture);
}

SkyChoice ChooseSky(int hour)
{
    if (hour == 18)
        return {"twisky1", 1};
    if (hour > 18 || hour < 6)
        return {"nisky1", 1};
    return {"long1", 0};
}

std::optional<SkyChoice> SkyTimerTick(int& skyTicks, int hour)
{
    std::optional<SkyChoice> chosen;
    if (skyTicks > 5) {
        // From 0, six ticks pass and the seventh chooses; by day the count then leaves here as 1,
        // so the next choice comes six ticks later.
        chosen = ChooseSky(hour);
        if (chosen->nightSky == 0)
            skyTicks = 0;
    }
    skyTicks = std::min(skyTicks + 1, kSkyTicksLimit);
    return chosen;
}

int DrawSkyZoom()
{
    return 1 + int(Rnd() * 6);
}

SkySource SkyFrame(float& skyPan, int& skyZoom, int windowWidth, int secondsSinceMidnight)
{
    Randomize(secondsSinceMidnight);
    if (skyZoom == 0)
        skyZoom = DrawSkyZoom();

    SkySource source;
    const double wanted = double(windowWidth) / skyZoom;
    source.left = int(skyPan);
    source.width = int(std::nearbyint(wanted));
    // A window wider than what is left of the picture shows only the picture's own pixels,
    // over the share of the window that they would cover.
    source.shownWidth = std::clamp(kSkyWidth - source.left, 0, source.width);
    // A 2000-pixel window at magnification 1 and pan 0 asks for 2000, shows 1280 and covers 1280.
    source.destWidth =
        source.width > 0 ? int(std::nearbyint(double(windowWidth) * source.shownWidth / source.width)) : 0;

    skyPan += 0.1f;
    if (skyPan > kSkyWidth - wanted) {
        skyPan = 0;
        skyZoom = DrawSkyZoom();
    }
    return source;
}

}  // namespace klunk
