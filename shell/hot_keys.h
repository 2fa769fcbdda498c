#pragma once
// The main window's keys that hand the user over to the documents: Alt+L opens the licence and
// Alt+M the manual, whatever other modifiers are held with Alt.

#include <string_view>

namespace klunk {

inline constexpr int kKeyCodeL = 76;
inline constexpr int kKeyCodeM = 77;

// The bare name of the document a key opens, or "" when the key opens none.
std::string_view HotKeyDocument(bool altHeld, int keyCode);

// Alt+Y opens the year at a glance, with any other modifiers held with Alt, as Alt+L and Alt+M.
inline constexpr int kKeyCodeY = 89;
bool IsYearViewKey(bool altHeld, int keyCode);

// The question asked before an end of the program would throw away unsaved changes.
inline constexpr std::string_view kUnsavedQuestion =
    "Your budget has changes that are not saved. End KLUNK without saving them?";

}  // namespace klunk
