#pragma once
// Form2's owner: the role the second window plays, what its keys and click mean, and the one wait on them.
//
// A role begins with BeginForm2Role, which shows its controls and hides every other role's. Form2's own handlers
// (pictures/gui/form2_events.h) read a key with a character as the next page and a click as the way back to the
// main window; a role that reads them otherwise holds a Form2RoleKeys while it plays. Either way the handlers tell
// the owner what the person did (TellForm2), and the role's WaitForForm2 returns it.

#include "platform/widgets.h"

#include <functional>
#include <optional>

class QKeyEvent;

namespace klunk {

// The roles Form2 plays. The intro shows its icon (placed by the intro), the file browser its three lists; the
// listing, the year view, About and the slideshow's backdrop stand on the bare window.
enum class Form2Role { Intro, Listing, About, Slideshow, Browser };

// What the person did on Form2: turned the page, asked to print or for the year before or after (the year view),
// took what is shown or went back without it (the statement preview), or closed the window (a click back to the
// main window, or the desktop's close).
enum class Form2Action { NextPage, Print, YearBefore, YearAfter, Take, Back, Closed };

// Begins a role: shows its controls and hides the other roles'; what was told for an earlier role is forgotten.
// The intro's progress line stays as it is under About and the slideshow's questions.
void BeginForm2Role(Form2Role role);

// Whether a key turns a page: one with a character code other than 0 (not Shift, F12, ...).
bool TurnsThePage(const QKeyEvent& event);

// What a role's keys and click mean while it plays: the action, or none where they do nothing.
struct Form2Keys {
    std::function<std::optional<Form2Action>(const QKeyEvent&)> key;
    std::optional<Form2Action> click;
};

// A role's own keys and click on Form2 for as long as it lives; Form2's own handlers come back at its end, however
// the role ends.
class Form2RoleKeys {
public:
    explicit Form2RoleKeys(Form2Keys keys);
    ~Form2RoleKeys();
    Form2RoleKeys(const Form2RoleKeys&) = delete;
    Form2RoleKeys& operator=(const Form2RoleKeys&) = delete;

private:
    Handlers m_own;
};

// What the person did, from Form2's handlers: answered by the role's next wait, in the order told. Counted.
void TellForm2(Form2Action action);
// Actions told since the program began.
long Form2ActionsTold();
// Waits for what the person does on Form2: the first action told since the role began that no wait has answered
// yet, or Closed once Form2 is hidden.
Form2Action WaitForForm2();
// True while a role waits on Form2; waits begun since the program began.
bool Form2Waiting();
long Form2WaitsBegun();
// Back to the main screen the way a click on Form2 goes, from a role that reads the click otherwise.
void LeaveForm2();

}  // namespace klunk
