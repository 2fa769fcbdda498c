/*
 * Works out the factor the design is shown at from the command line's option, the setting and the
 * screen's pixels. The functions that take an option all resolve it through Asked, so the factor,
 * the note and the need for a screen size rest on the same choice.
 */
#include "shell/screen_scale.h"

#include "shell/command_line.h"

#include <algorithm>
#include <string>

namespace klunk {

namespace {
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;

// The factor asked for, 0 to fit.
int Asked(int option, int setting)
{
    // An option of 0 still wins, so --scale 0 fits the screen even with a setting of 2; a negative
    // setting counts as 0.
    const int asked = option >= 0 ? option : std::max(setting, 0);
    return std::min(asked, kLargestScale);
}
}  // namespace

int AutomaticScale(int screenWidth, int screenHeight)
{
    const int fits = std::min(screenWidth / kDesignWidth, screenHeight / kDesignHeight);
    return std::clamp(fits, 1, kLargestScale);
}

double FitScale(int screenWidth, int screenHeight)
{
    const double fit = std::min(double(screenWidth) / kDesignWidth, double(screenHeight) / kDesignHeight);
    return std::clamp(fit, 1.0, double(kLargestScale));
}

double ChooseScale(int option, int setting, int screenWidth, int screenHeight)
{
    const int asked = Asked(option, setting);
    if (asked == 0)
        return FitScale(screenWidth, screenHeight);
    const int fits = AutomaticScale(screenWidth, screenHeight);
    const bool screenKnown = screenWidth > 0 && screenHeight > 0;
    // Asked 3 on 1920 × 1080: min(3, 2) gives 2. An unknown screen would make fits 1, so there the
    // asked factor stands.
    return screenKnown ? std::min(asked, fits) : asked;
}

std::string ScaleNote(int option, int setting, int screenWidth, int screenHeight)
{
    const int asked = Asked(option, setting);
    if (asked == 0)
        return {};
    const int used = int(ChooseScale(option, setting, screenWidth, screenHeight));
    if (used >= asked)
        return {};
    const std::string what =
        option >= 0 ? "--scale " + std::to_string(option) : "the setting Scale=" + std::to_string(setting);
    return "klunk: " + what + " does not fit a " + std::to_string(screenWidth) + " \u00d7 " +
           std::to_string(screenHeight) + " screen; using " + std::to_string(used);
}

bool ScaleNeedsScreen(int option, int setting)
{
    return Asked(option, setting) != 1;
}

}  // namespace klunk
