#pragma once
// The whole-number factor the program is shown at, so that its 640 × 480 design fills
// today's screens. Plain rules, decided before any window exists.

namespace klunk {

// The largest whole number s for which the screen divided by s is still at least 640 × 480
// (never below 1).
int AutomaticScale(int screenWidth, int screenHeight);

// The factor to run at. `option` is the command line's (-1: not given, 0: automatic),
// `setting` the "Scale" setting's (0: automatic). The command line wins over the setting.
int ChooseScale(int option, int setting, int screenWidth, int screenHeight);

// Only an automatic choice needs the screen size.
bool ScaleNeedsScreen(int option, int setting);

}  // namespace klunk
