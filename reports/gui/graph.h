#pragma once
// The graph window `grph2`: the month's expenses as a three-dimensional pie chart, drawn whenever the window gets
// the focus. A click clears and hides it; Alt+F12 prints it.

#include <chrono>

class QKeyEvent;

namespace klunk {

class Form;

// The window, borderless over the whole screen, made hidden on first use.
Form& GraphWindow();
// Closes the window; the next GraphWindow() makes a fresh one.
void DestroyGraphWindow();

// Picture9: shows the window. The drawing follows from the focus it gets.
void ShowGraph();
// Draws the chart over what is there, handling events after every slice. It builds up visibly: the window shows
// the slices drawn so far about once a screen frame (less often where a picture takes long to send). A focus that
// comes while a drawing is under way does not start a second one inside it: the chart is drawn once more after.
void DrawGraph();
// The least time between two pictures of the growing chart (a screen frame unless set); 0 shows every slice.
void SetChartPictureInterval(std::chrono::milliseconds interval);
// Clears the drawing and hides the window.
void GraphClick();
// Alt+F12 (whatever Shift and Ctrl do) prints the window's picture; Esc does what a click does and gives the keys
// back to the main window; other keys do nothing.
void GraphKeyPress(QKeyEvent* event);
// Prints the window's picture as one page.
void PrintGraph();

}  // namespace klunk
