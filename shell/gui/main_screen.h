#pragma once
// Building the intro screen and the main screen at start-up, in the order StartUp calls them.

namespace klunk {

void Form2Load();  // runs on the second window's first use
void ShowIntroScreen();
void ShowControls();
void PaintBackground();
void WakeUp();
void DrawTitlePanel();
void DrawTitleText();
void EnableControls();

// The scale factor of the intro screen: screen width / 800.
double IntroScale(int screenWidth);

}  // namespace klunk
