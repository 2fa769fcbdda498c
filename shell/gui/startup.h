#pragma once
// shell/: start-up, command line, hot keys, About and help; it wires the subsystems together.

namespace klunk {

// The whole start-up, run once before the main window is first shown. It ends by starting
// the viewport animation, which then carries the program.
void StartUp();
// Installs the main window's handlers: its keys (Esc ends the program), its mouse presses, a double-click that
// opens the clock window, the entry box and the buttons.
void WireMainWindow();

}  // namespace klunk
