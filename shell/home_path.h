#pragma once
// Start-up rules that need no window: the home path from the settings pairs, the first run,
// and the screen-size reminder.

#include <string>
#include <utility>
#include <vector>

namespace klunk {

using SettingPairs = std::vector<std::pair<std::string, std::string>>;

// The first run is recognised by a section with no entries at all.
bool IsFirstRun(const SettingPairs& homeSection);
// The value of the pair keyed exactly "HomeDir", with the old install folder's short form and
// the separator always appended; "" when there is no such key.
std::string FormHomePath(const SettingPairs& homeSection, char separator);
// The folder the launcher lays the data files into and starts KLUNK in, which its first run records as the home
// folder: KLUNK_HOME, else $XDG_DATA_HOME/klunk, else $HOME/.local/share/klunk (an empty variable counts as unset,
// as in the launcher), with a trailing "/". Pass null for a variable that is not set.
std::string LauncherHomePath(const char* klunkHome, const char* xdgDataHome, const char* home);

// The reminder shows on screens wider than 640 pixels.
bool NeedsScreenReminder(int screenWidthPixels);

}  // namespace klunk
