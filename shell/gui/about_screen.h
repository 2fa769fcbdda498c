#pragma once
// The About screen on AniPushButton1: the bear blinks, a ding, the second window shows the
// maker's lines over the tiled logo for five seconds in which clicks and keys do nothing, and
// the program ends without saving. When the budget has unsaved changes the user is asked
// first; No goes back to the main screen as it was.

#include <chrono>

namespace klunk {

void AboutClick();
// The screen itself, after the blink; the pause is the five seconds (tests shorten it).
void ShowAboutScreen(std::chrono::milliseconds pause);

}  // namespace klunk
