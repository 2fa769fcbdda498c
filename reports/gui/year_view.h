#pragma once

namespace klunk {

struct YearView;

// The year at a glance on Form2 with Form1 hidden, in the listing's style: the twelve months' plan against what
// is left on their spend-down sheets, then the items of the month in use (or the latest month with a sheet).
// Reads the files of the home folder and changes none. Page by page, a key or a click going on; P prints the view;
// after the last page a key or a click goes back to the main screen. Returns when the view is closed.
void ShowYear();

// Prints the view on the default printer, through the printed report's path.
void PrintYearView(const YearView& view);

}  // namespace klunk
