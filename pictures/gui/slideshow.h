#pragma once
// The slideshow: on first use it offers to make the picture folder "fenbears" in the home folder and writes five
// bear pictures into it; then Form2 is papered with the logo, the viewer Form3 shows one slide after another every
// 20 seconds, fitted to the screen by its proportions, until a click on the picture or on the backdrop.

namespace klunk {

// AniPushButton3: blinks the bear, makes the picture folder if asked to, and starts the show.
void StartSlideshow();
// Timer1: loads the next name of File1 into the viewer's slide buffer and shows it.
void NextSlide();
// Sizes and places the viewer for the picture in the slide buffer and stretches it onto Picture1.
void FitAndDraw();
// Click on the viewer's picture: back to the main window, with the lists back at the home folder.
void LeaveSlideshow();
// Papers Form2 with the logo from Form3's Picture1, a tile every Picture1 outer size from the top left.
void TileLogo();
// Connects AniPushButton3, the viewer's picture and its timer.
void WireSlideshow();

}  // namespace klunk
