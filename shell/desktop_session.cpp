/*
 * Works out from environment variables whether the windows would have a display, and words the
 * message when they would not. Both the environment and the file check are passed in, so nothing
 * here touches the real system itself. An empty result from MissingDesktop means go ahead; other
 * text is meant to be fitted into NoDesktopText's sentence.
 */
#include "shell/desktop_session.h"

#include <string_view>
#include <vector>

namespace klunk {

namespace {
// A variable set to nothing counts as not set.
bool IsSet(const Environment& environment, const char* name)
{
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

bool WaylandReachable(const Environment& environment, const std::function<bool(const std::string&)>& exists)
{
    if (IsSet(environment, "WAYLAND_DISPLAY") || IsSet(environment, "WAYLAND_SOCKET"))
        return true;
    // Without either, the Wayland library tries the default socket.
    return IsSet(environment, "XDG_RUNTIME_DIR") && exists(std::string(environment("XDG_RUNTIME_DIR")) + "/wayland-0");
}

// Empty parts are kept, so "xcb;;wayland" gives three and an empty text gives one. The parts point
// into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}
}  // namespace

std::string MissingDesktop(const Environment& environment, const std::function<bool(const std::string&)>& exists)
{
    const bool x11 = IsSet(environment, "DISPLAY");
    const bool wayland = WaylandReachable(environment, exists);
    const char* platform = environment("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0')
        return x11 || wayland ? std::string() : "no display was found (DISPLAY and WAYLAND_DISPLAY are not set)";
    bool needsX11 = false;
    bool needsWayland = false;
    // One usable entry is enough: with only DISPLAY set, "wayland;xcb" notes the missing Wayland
    // and then returns empty at xcb.
    for (const std::string_view entry : Split(platform, ';')) {
        // Drops the options after the colon; without a colon the whole entry is the name.
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (x11)
                return {};
            needsX11 = true;
        } else if (name.starts_with("wayland")) {
            if (wayland)
                return {};
            needsWayland = true;
        } else if (!name.empty()) {
            return {};  // a platform that needs no display, or one we do not judge
        }
    }
    // Reached with neither flag set when the list held only empty entries, such as ";".
    if (!needsX11 && !needsWayland)
        return {};
    const std::string unset = needsX11 && needsWayland ? "DISPLAY and WAYLAND_DISPLAY are"
                              : needsX11               ? "DISPLAY is"
                                                       : "WAYLAND_DISPLAY is";
    return "no display was found for QT_QPA_PLATFORM \"" + std::string(platform) + "\" (" + unset + " not set)";
}

std::string NoDesktopText(const std::string& missing)
{
    return "klunk: KLUNK needs a desktop session, and " + missing + ".\n";
}

}  // namespace klunk
