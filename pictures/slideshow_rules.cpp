/*
 * Stateless arithmetic: the caller passes in sizes or the slide index, and keeps the returned next
 * index for the following tick.
 */
#include "pictures/slideshow_rules.h"

#include <cmath>

namespace klunk {

namespace {
// Whole pixels, halves to the even neighbour (the default rounding mode).
int Whole(double v)
{
    return int(std::nearbyint(v));
}
}  // namespace

ViewerPlace FitSlide(int picW, int picH, int screenW, int screenH)
{
    ViewerPlace place;
    if (picW <= 0 || picH <= 0)
        return {0, 0, screenW, screenH};
    const double q = double(picW) / double(picH);
    if (q <= 1) {
        place.width = Whole(q * screenH);
        place.height = screenH;
        place.top = 0;
        place.left = int(std::floor((screenW - place.width) / 2.0));
    } else {
        place.width = screenW;
        place.height = Whole(screenW / q);
        // Negative when the picture overhangs: 1200 by 1000 on 1920 by 1080 gives height 1600 and
        // top -260.
        place.top = int(std::floor((screenH - place.height) / 2.0));
        place.left = 0;
    }
    return place;
}

SlideStep PlanNextSlide(int slideIndex, int count)
{
    if (count <= 0)
        return {false, 0, false, slideIndex};
    if (slideIndex >= 0 && slideIndex <= count - 1)
        return {true, slideIndex, false, slideIndex + 1};
    // A negative index lands here too; with a single name, every tick after the first wraps.
    return {true, 0, true, 1};
}

}  // namespace klunk
