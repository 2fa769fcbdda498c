#pragma once

namespace klunk {

// The whole start-up, run once before the main window is first shown. It ends by starting
// the viewport animation, which then carries the program.
void StartUp();
// The main window's key handler: Esc ends the program.
void WireMainWindow();

}  // namespace klunk
