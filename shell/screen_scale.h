#pragma once
// The whole-number factor the program is shown at, so that its 640 × 480 design fills
// today's screens. Plain rules, decided before any window exists.

#include <string>

namespace klunk {

// The largest whole number s for which the screen divided by s is still at least 640 × 480
// (never below 1).
int AutomaticScale(int screenWidth, int screenHeight);

// The factor to run at. `option` is the command line's (-1: not given, 0: automatic),
// `setting` the "Scale" setting's (0: automatic). The command line wins over the setting.
// A factor asked for that the screen cannot hold would cut off the bottom of the design, the
// prompts with it: the largest that fits is used instead. A screen of 0 × 0 is not known.
int ChooseScale(int option, int setting, int screenWidth, int screenHeight);

// What standard error says when ChooseScale used less than was asked, without the line end:
// "klunk: --scale 3 does not fit a 1920 × 1080 screen; using 2"; empty when it used what was asked.
std::string ScaleNote(int option, int setting, int screenWidth, int screenHeight);

// Every factor but 1 needs the screen size: automatic to fit it, a larger one to check it fits.
bool ScaleNeedsScreen(int option, int setting);

}  // namespace klunk
