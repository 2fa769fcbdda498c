#pragma once
// Form2's roles and its key. A role begins by showing its own controls, which hides every other role's. Form2's
// key: a key with a character or a click on the second window moves on whatever role waits for it (the
// listing's next page, the year view's next page). The roles wait here instead of polling a shared flag.

#include "platform/widgets.h"

#include <functional>

namespace klunk {

// The roles Form2 plays. The intro shows its icon (placed by the intro), the file browser its three lists; the
// listing, the year view, About and the slideshow's backdrop stand on the bare window.
enum class Form2Role { Intro, Listing, About, Slideshow, Browser };
// Shows the role's controls and hides the other roles'. The intro's progress line stays as it is under About and
// the slideshow's questions.
void ShowForm2Controls(Form2Role role);

// A role's own handlers on Form2 for as long as it lives (they start as a copy of Form2's own); Form2's own
// handlers come back at its end, however the role ends.
class Form2RoleHandlers {
public:
    Form2RoleHandlers();
    ~Form2RoleHandlers();
    Form2RoleHandlers(const Form2RoleHandlers&) = delete;
    Form2RoleHandlers& operator=(const Form2RoleHandlers&) = delete;
    Handlers& role();
    // Puts Form2's own handlers back now; they are what the role ends with.
    const Handlers& restore();

private:
    Handlers m_own;
};

// A key or click that moves on; tells a wait that runs now, and is counted.
void HitForm2Key();
// Keys and clicks counted since the program began.
long Form2KeysHit();
// Waits for the next key or click on Form2, for Form2 to be hidden, or for `alsoDone` to hold. True when a key or
// click came.
bool WaitForForm2Key(const std::function<bool()>& alsoDone = {});
// True while a role waits for Form2's key; waits begun since the program began.
bool Form2WaitsForKey();
long Form2KeyWaits();

}  // namespace klunk
