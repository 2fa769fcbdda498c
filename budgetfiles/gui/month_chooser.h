#pragma once
// The month menu on the main window, its mouse-press handler and the confirmation,
// shared by the start-up chooser and the save chooser.

namespace klunk {

// Draws the title and rows 0 to 6 in the main window's current text colour; the key legend
// in orange when asked for.
void DrawMonthMenu(bool withLegend);
// The main window's mouse-press handler: a pick counts only while CurrentFile is empty.
void MonthMenuMousePress(int x, int y);
void ConfirmChoice();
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
// The start-up chooser; leaves the file name or "NoSave" in CurrentFile and ends with the intro screen.
void ChooseMonth();

}  // namespace klunk
