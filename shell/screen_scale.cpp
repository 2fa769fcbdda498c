#include "shell/screen_scale.h"

#include "shell/command_line.h"

#include <algorithm>

namespace klunk {

namespace {
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;

// The factor asked for, 0 for automatic.
int Asked(int option, int setting)
{
    const int asked = option >= 0 ? option : std::max(setting, 0);
    return std::min(asked, kLargestScale);
}
}  // namespace

int AutomaticScale(int screenWidth, int screenHeight)
{
    const int fits = std::min(screenWidth / kDesignWidth, screenHeight / kDesignHeight);
    return std::clamp(fits, 1, kLargestScale);
}

int ChooseScale(int option, int setting, int screenWidth, int screenHeight)
{
    const int asked = Asked(option, setting);
    return asked > 0 ? asked : AutomaticScale(screenWidth, screenHeight);
}

bool ScaleNeedsScreen(int option, int setting)
{
    return Asked(option, setting) == 0;
}

}  // namespace klunk
