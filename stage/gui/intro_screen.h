#pragma once
// The intro screen on the second window: the one screen that the month chooser shows again and
// that the pictures windows prepare, so it lives on the stage rather than with the start-up.

namespace klunk {

void Form2Load();  // runs on the second window's first use
void ShowIntroScreen();

// The scale factor of the intro screen: screen width / 800.
double IntroScale(int screenWidth);

}  // namespace klunk
