#pragma once

#include "stage/gui/second_window.h"

namespace klunk {

struct YearView;

// The year at a glance on Form2 with Form1 hidden, in the listing's style, one year at a time: the twelve months'
// plan against what is left on their spend-down sheets, then the items of the month now open (or the latest month
// with a sheet) in that year. Opens on the current year; PageUp / Left and PageDown / Right turn to the year before
// or after that holds a month. Reads the files of the home folder and its year folders and changes none. Page by
// page, a key or a click going on; P prints the year shown; after the last page a key or a click goes back to the
// main screen. Returns when the view is closed.
void ShowYear();

// The year view's keys and click on Form2: P prints, PageUp / Left the year before, PageDown / Right the year after,
// any other key with a character and a click the next page; with Alt, Ctrl or Meta those are keys like any other.
Form2Keys YearViewKeys();

// Prints the view on the default printer, through the printed report's path.
void PrintYearView(const YearView& view);

}  // namespace klunk
