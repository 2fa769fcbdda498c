#pragma once
// The main window's ways out to other programs and out of the program: Esc, Alt+L and Alt+M,
// the calculator picture, and F1 for the help in every window.

#include <string_view>

class QKeyEvent;

namespace klunk {

// Form1's key handler: Esc ends the program (asking first when the budget has unsaved changes);
// Alt+L and Alt+M open the licence and the manual; Alt+Y shows the year at a glance when no wait is on;
// every other key does nothing.
void MainWindowKey(QKeyEvent* event);
// Opens a document of the home folder in the word processor, the whole path as one argument;
// a missing document is named in a message and nothing starts.
void OpenDocument(std::string_view bareName);
// The click on the calculator picture Image1.
void CalculatorClick();
// True when the program may end now: nothing is unsaved, or the user agrees to lose it.
bool MayEndWithoutSaving();
// Installs the key handler, the calculator click, the About button and F1 in every window.
void WireHotKeys();

}  // namespace klunk
