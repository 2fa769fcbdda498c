#pragma once
// The About screen on AniPushButton1: the bear blinks, a ding, the second window shows the
// maker's lines over the tiled logo for five seconds in which clicks and keys do nothing, and
// the program ends without saving. When the budget has unsaved changes the user is asked
// first; No goes back to the main screen as it was.

#include <chrono>

namespace klunk {

void AboutClick();
// The click with another pause than the five seconds, for tests.
void AboutClickPausing(std::chrono::milliseconds pause);
// The screen itself, after the blink.
void ShowAboutScreen(std::chrono::milliseconds pause);

}  // namespace klunk
