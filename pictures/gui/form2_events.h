#pragma once
// The second window's own handlers, the same in every role it plays (intro, listing, file browser, slideshow
// backdrop): a click on its background is the way back to the main window, and a key press sets `KeyHit`, which
// the ledger listing waits on.

class QKeyEvent;

namespace klunk {

// Rings, puts the resting bear back on the title panel, hides Form2 and shows Form1; sets KeyHit to 1.
void Form2Click();
// A key with a character code other than 0 sets KeyHit to 1; keys without one (Shift, F12, ...) do nothing.
void Form2KeyPress(QKeyEvent* event);
// Installs both on Form2.
void WireSecondWindow();

}  // namespace klunk
