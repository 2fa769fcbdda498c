#pragma once
// Every bitmap of the program, drawn from code. Each function returns its pictures in their final format:
// RGB32 for 24-bit pictures, Indexed8 with at most 16 or 256 colour-table entries for the others.

#include "common.h"

namespace klunk::art {

QVector<Picture> bearPortraits();    // brumb, brumbtoo, klunkicon
QVector<Picture> controlPictures();  // buttonbar, the nine buttons, calc, the animated-button frames
QVector<Picture> aquarium();         // feeshie3
QVector<Picture> tricycleFrames();   // cycle00..03, face00..05
QVector<Picture> skies();            // long1, twisky1, nisky1
QVector<Picture> airship();          // tikkr1, tikkr2
QVector<Picture> slides();           // fibear3, ralphbb3, squish
QVector<Picture> logo();             // orbilogo

// The program's icon for the desktop, `size` pixels square, with transparent corners.
QImage desktopIcon(int size);

// Every picture labelled at 1:1 and 2:1 on one sheet.
QImage contactSheet(const QVector<Picture>& pictures);

}  // namespace klunk::art
