#pragma once
// The factor the program is shown at, so that its 640 × 480 design fills today's screens: by
// default the largest 4 : 3 area of the screen (a fraction, drawn sharp), or a whole number asked
// for. Plain rules, decided before any window exists.

#include <string>

namespace klunk {

// The largest whole number s for which the screen divided by s is still at least 640 × 480
// (never below 1).
int AutomaticScale(int screenWidth, int screenHeight);

// The factor at which the design fills the screen's height or width, whichever runs out first:
// 1.6 on 1366 × 768, 2.25 on 1920 × 1080 (never below 1; 1 for an unknown screen).
double FitScale(int screenWidth, int screenHeight);

// The factor to run at. `option` is the command line's (-1: not given, 0: fit), `setting` the
// "Scale" setting's (0: fit). The command line wins over the setting. Fit gives FitScale.
// A factor asked for that the screen cannot hold would cut off the bottom of the design, the
// prompts with it: the largest that fits is used instead. A screen of 0 × 0 is not known.
double ChooseScale(int option, int setting, int screenWidth, int screenHeight);

// What standard error says when ChooseScale used less than was asked, without the line end:
// "klunk: --scale 3 does not fit a 1920 × 1080 screen; using 2"; empty when it used what was asked.
std::string ScaleNote(int option, int setting, int screenWidth, int screenHeight);

// Every factor but 1 needs the screen size: fit to fill it, a larger one to check it fits.
bool ScaleNeedsScreen(int option, int setting);

}  // namespace klunk
