#pragma once
// The month menu on the main window, its mouse-press handler and the confirmation,
// shared by the start-up chooser and the save chooser.

#include <optional>
#include <string>

namespace klunk {

// Draws the title and rows 0 to 6 in the main window's current text colour; the key legend
// in orange when asked for.
void DrawMonthMenu(bool withLegend);
// The main window's mouse-press handler: a pick counts only while a chooser listens for one.
void MonthMenuMousePress(int x, int y);
// Asks whether the pick is right: the pick when it is, none when declined; Cancel offers to end the program.
std::optional<std::string> ConfirmChoice(const std::string& pickCode);
// The menu's mailbox. Listening forgets the last answer; a confirmed or declined pick ends the listening and
// leaves its answer: the code picked ("jan", "dat", "fenwix.dat"), or none when declined.
void ListenForMonthPick();
bool MonthMenuListens();
const std::optional<std::string>& MonthPick();
// Listens with the menu's places until a pick is answered, and returns the answer.
std::optional<std::string> WaitForMonthPick();
// While it lives, each place of the month menu is a control of its own, unseen: a screen reader names it,
// the arrow keys move a highlight over the places and Return or Space picks, as a click there does.
// Clicks pass through to the window as before.
class MonthMenuPlaces {
public:
    MonthMenuPlaces();
    ~MonthMenuPlaces();
    MonthMenuPlaces(const MonthMenuPlaces&) = delete;
    MonthMenuPlaces& operator=(const MonthMenuPlaces&) = delete;
};
// The start-up chooser: the file picked, or none when declined; ends with the intro screen.
std::optional<std::string> ChooseMonth();

}  // namespace klunk
