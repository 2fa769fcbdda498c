#pragma once
// Building the main screen at start-up, in the order StartUp calls them (the intro screen is on the
// stage: stage/gui/intro_screen.h).

namespace klunk {

void ShowControls();
void PaintBackground();
void WakeUp();
void DrawTitlePanel();
void DrawTitleText();
void EnableControls();

}  // namespace klunk
