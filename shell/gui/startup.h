#pragma once

namespace klunk {

// The whole start-up, run once before the main window is first shown. It ends by starting
// the viewport animation, which then carries the program.
void StartUp();
// The main window's handlers: Esc ends the program, a double-click opens the clock window.
void WireMainWindow();

}  // namespace klunk
