#pragma once
// Whether there is a desktop session for the windows, decided before Qt starts: without a display Qt ends the
// program with an abort and a core dump, which tells a person nothing.

#include <functional>
#include <string>

namespace klunk {

// The value of an environment variable, or null when it is not set.
using Environment = std::function<const char*(const char*)>;

// Empty when Qt can reach a display, or is asked for a platform that needs none (offscreen, minimal, vnc, ...);
// otherwise why not, in a few words for the message. Qt's platform comes from QT_QPA_PLATFORM (a list separated
// by ";", options after ":"); X11 needs DISPLAY, Wayland WAYLAND_DISPLAY, WAYLAND_SOCKET or the default socket
// "wayland-0" in XDG_RUNTIME_DIR (`exists` is asked about it). Without a platform asked, either display will do.
std::string MissingDesktop(const Environment& environment, const std::function<bool(const std::string&)>& exists);

// The line on standard error when there is none.
std::string NoDesktopText(const std::string& missing);

}  // namespace klunk
