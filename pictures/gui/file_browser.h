#pragma once
// The file browser: Form2 over a black screen with its drive, folder and file lists, starting in the home folder
// and showing the person's bitmaps and text notes; a double-click opens a file in the paint program or the text
// editor. A click on the black background closes it (Form2's click handler).
// pictures/gui/: the file browser and the slideshow.

namespace klunk {

// AniPushButton2: blinks the bear, then opens the browser at HomePath with "*.bmp;*.txt".
void OpenFileBrowser();
// The lists' cascade: a drive shows its current folder, a folder its files.
void Drive1Change();
void Dir1Change();
// Double-click in File1: starts the viewer for the selected name, or says there is none.
void File1DblClick();
// Connects the three lists and AniPushButton2.
void WireFileBrowser();

}  // namespace klunk
