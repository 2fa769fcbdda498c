#pragma once
// The factor every window is shown at. Start-up hands it to Qt before the application object
// exists, so geometry, events and widgets all work in logical pixels (the screen divided by the
// factor) and only the drawing surfaces know about device pixels. A fractional factor is drawn
// "sharp": the surfaces hold the whole factor at or above it, and painting reduces that smoothly
// to the screen, so each design pixel keeps a hard core and only its edge blends.

#include <QSize>
#include <optional>

namespace klunk {

// Device pixels per logical pixel of the primary screen (1 without a screen).
double DisplayFactor();
// The whole factor the drawing surfaces hold: DisplayFactor() rounded up.
int DisplayScale();
// The whole factor at or above `factor`; a factor a hair above a whole number is that number.
int SurfaceScale(double factor);

// Before the QApplication exists: the primary screen in device pixels. Asks the X server
// straight away when Qt will use X11 there, and otherwise starts a short-lived application
// object that ignores every scaling. An empty size when there is no screen.
QSize ProbeScreenPixels(int argc, char** argv);
// The primary monitor of the X display named by DISPLAY, as Qt's X11 platform sees it;
// nothing when there is no X display to ask. The connection stays open until ReleaseScreenProbe():
// an X server whose only client closes resets, and turns away a connection made meanwhile (Qt's).
std::optional<QSize> ProbeX11ScreenPixels();
// Once the QApplication has its own connection: closes the probe's.
void ReleaseScreenProbe();

// Before the probe and the QApplication: in a Wayland session without Qt's Wayland platform
// (a separate package), chooses X11 (XWayland) at once, so Qt neither warns nor tries it twice.
// RestoreScaleEnvironment puts the choice back for the programs we start.
void PreferAvailablePlatform(int argc, char** argv);

// Before the QApplication exists: asks Qt to draw everything `scale` times enlarged and
// nothing else (the desktop's own ratio is left out, so the factor is exactly `scale`).
void RequestDisplayScale(double scale);
// After the QApplication exists: puts back the environment as it was, so that programs we
// start do not inherit our factor.
void RestoreScaleEnvironment();

// After the QApplication exists: lets the connection to an X display take a whole animation
// frame at once. Does nothing on other platforms.
void WidenDisplayPipe();

// The "Scale" setting (section "Display"): a whole factor, or 0 to fit the screen ("fit", 0 or
// absent); read without an application.
int ScaleSetting();

}  // namespace klunk
