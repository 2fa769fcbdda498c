#pragma once
// The high-contrast look: every text, the month menus and the focus ring stand out at least 4.5 : 1
// (7 : 1 where the colour can reach it) from what lies behind them, with the layout and the pictures
// as they are. Off, everything looks exactly as designed.

#include <QString>
#include <cstdint>
#include <optional>

namespace klunk {

bool HighContrast();
void SetHighContrast(bool on);

// The colour a text is drawn in over `background`: `colour` itself unless high contrast is on.
uint32_t ReadableColour(uint32_t colour, uint32_t background);

// The "HighContrast" setting (section "Display"): on, off, or nothing when absent or not understood.
std::optional<bool> HighContrastSetting();

// Whether the desktop asks for high contrast, from what its settings say: GNOME's
// `org.gnome.desktop.a11y.interface high-contrast` as gsettings prints it, and KDE's colour scheme.
bool DesktopMeansHighContrast(const QString& gnomeHighContrast, const QString& kdeColourScheme);
// Asks the desktop (gsettings started with an argument list, KDE's kdeglobals read as a file).
bool DesktopWantsHighContrast();

// The choice at start: the command line's option turns it on; else the setting decides; else the desktop.
bool ChooseHighContrast(bool option, std::optional<bool> setting, bool desktop);

}  // namespace klunk
