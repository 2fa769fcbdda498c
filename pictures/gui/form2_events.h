#pragma once
// The second window's own handlers, the same in every role that keeps them (intro, listing, file browser, slideshow
// backdrop): a click on its background is the way back to the main window, a key press turns the listing's page
// (both told to Form2's owner, stage/gui/second_window.h), and a close by the desktop resets the lists and the
// current folder to the home folder.

class QKeyEvent;

namespace klunk {

// Rings, puts the bear back in its place on the title panel, ends a running slideshow, hides Form2 and shows Form1;
// tells Form2's owner it was closed.
void Form2Click();
// Esc does what a click does while no handler waits. Any other key with a character code other than 0 is the next
// page; keys without one (Shift, F12, ...) do nothing.
void Form2KeyPress(QKeyEvent* event);
// Form2 closed by the desktop: the drive list and the current folder back at the home folder, Form1 shown.
void Form2Unload();
// Installs these on Form2.
void WireSecondWindow();

}  // namespace klunk
