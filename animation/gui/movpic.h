#pragma once
// The main window's animations. MovPic starts the viewport (aquarium, tricycle, faces), or
// starts it again from the top, on one timer of its own and returns at once: the program's
// event loop carries it from then on, and every other handler runs between its steps. The
// order of those steps lives in animation/viewport.h. While a handler waits (a prompt, a
// chooser, a message box, BlinkBear) the viewport stands still.
// animation/gui/: the viewport and the clock window.

#include <functional>

namespace klunk {

void MovPic();
// Holds the viewport still until MovPic runs again (the clock window is open meanwhile).
void StopMovPic();
// The bear photograph stands on its head and rights itself; returns when both are shown.
void BlinkBear();
// What the animated buttons and the double-click on the main window do: the bear blinks, then
// `work` runs. While another handler waits for the user, neither happens, so no window opens
// inside a prompt's or a chooser's wait.
void BlinkBearThen(const std::function<void()>& work);

// How many steps the viewport has taken, how often its timer woke it, how deep its timer
// step was ever nested (a restart of MovPic must keep that at 1), and whether its timer runs now.
struct MovPicCounters {
    long steps = 0;
    long wakes = 0;
    int deepestNesting = 0;
    bool ticking = false;
};
MovPicCounters MovPicCounts();

}  // namespace klunk
