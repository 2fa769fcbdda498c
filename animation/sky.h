#pragma once
// The clock window's sky without the window: which picture suits the hour, when the clock
// timer looks again, and which part of the picture each frame stretches over the window.

#include <cstdint>
#include <optional>

namespace klunk {

// The sky pictures all measure 1280 × 240.
inline constexpr int kSkyWidth = 1280;
inline constexpr int kSkyHeight = 240;

struct SkyChoice {
    const char* picture;  // "long1", "twisky1" or "nisky1"
    int nightSky;         // 1 for the twilight and night skies: the airship's searchlight shines
    bool operator==(const SkyChoice& other) const;
};

// The sky for an hour of the 24-hour clock (the first two digits of hh:mm:ss).
SkyChoice ChooseSky(int hour);

// The highest count a 16-bit counter holds; SkyTicks stays there rather than overflow.
inline constexpr int kSkyTicksLimit = 32767;

// One tick of the clock timer. Once more than five ticks have passed, the sky is chosen
// again (returned); only the day sky starts the count afresh, so at twilight and at night
// every later tick chooses. `skyTicks` then counts this tick.
std::optional<SkyChoice> SkyTimerTick(int& skyTicks, int hour);

// The part of the sky picture a frame shows and where it lands.
struct SkySource {
    int left = 0;        // whole part of SkyPan
    int width = 0;       // W / SkyZoom, rounded: the rectangle asked for
    int shownWidth = 0;  // the part of it inside the picture
    int destWidth = 0;   // window pixels that part covers; right of it nothing of the sky is drawn
};

// The magnification the sky gets when it is drawn afresh: 1 to 6, from the next random number.
int DrawSkyZoom();

// DrawSky's rule for one frame of a window `windowWidth` wide. Reseeds the random numbers
// with the seconds since midnight, makes sure `skyZoom` is set, gives the part of the picture
// to stretch over the window, then pans on by a tenth of a picture pixel and, past the
// picture's right end, jumps back to its left end with a new magnification.
SkySource SkyFrame(float& skyPan, int& skyZoom, int windowWidth, int secondsSinceMidnight);

}  // namespace klunk
