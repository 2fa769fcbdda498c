/*
 * Checks how the program decides, from environment variables alone, whether a desktop can be
 * reached, and what it says if not. MissingDesktop gets its two questions, the value of a variable
 * and whether a path exists, as functions, so the tests answer from a table and never touch the
 * real environment or file system. An empty answer means that a display is there, any other is the
 * reason to show.
 */
#include "shell/desktop_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace klunk {
namespace {

struct SessionCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool defaultWaylandSocket;  // $XDG_RUNTIME_DIR/wayland-0 exists
    std::string missing;        // empty: a session Qt can reach
};

class DesktopSessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(DesktopSessionTest, Decides)
{
    const SessionCase& c = GetParam();
    // Answers like getenv: null for a variable that is not set, which is different from one set to
    // an empty text. The pointer stays valid because the map belongs to the test parameter.
    const auto environment = [&c](const char* name) -> const char* {
        const auto it = c.environment.find(name);
        return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    // The flag is tested first, so at() is not reached in rows without the socket. A row that sets
    // the flag must also set XDG_RUNTIME_DIR, or at() throws.
    const auto exists = [&c](const std::string& path) {
        return c.defaultWaylandSocket && path == c.environment.at("XDG_RUNTIME_DIR") + "/wayland-0";
    };
    EXPECT_EQ(MissingDesktop(environment, exists), c.missing);
}

const char* const kNone = "no display was found (DISPLAY and WAYLAND_DISPLAY are not set)";

// A platform named in QT_QPA_PLATFORM narrows the search to its own display: "wayland-egl" fails
// even with DISPLAY set. What follows a colon is options, and a list passes if one entry can be
// reached, so "wayland;xcb" with DISPLAY is enough.
INSTANTIATE_TEST_SUITE_P(
    DesktopSession, DesktopSessionTest,
    ::testing::Values(
        SessionCase{"nothing_set", {}, false, kNone},
        SessionCase{"empty_variables_count_as_unset", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false, kNone},
        SessionCase{"x11", {{"DISPLAY", ":0"}}, false, ""},
        SessionCase{"wayland", {{"WAYLAND_DISPLAY", "wayland-1"}}, false, ""},
        SessionCase{"wayland_socket_handed_over", {{"WAYLAND_SOCKET", "5"}}, false, ""},
        SessionCase{"default_wayland_socket", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, true, ""},
        SessionCase{"runtime_folder_without_a_socket", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, false, kNone},
        SessionCase{"offscreen_needs_no_display", {{"QT_QPA_PLATFORM", "offscreen:configfile=/tmp/s.json"}}, false, ""},
        SessionCase{"minimal_needs_no_display", {{"QT_QPA_PLATFORM", "minimal"}}, false, ""},
        SessionCase{"xcb_without_display",
                    {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                    false,
                    "no display was found for QT_QPA_PLATFORM \"xcb\" (DISPLAY is not set)"},
        SessionCase{"xcb_with_options", {{"QT_QPA_PLATFORM", "xcb:nodbus"}, {"DISPLAY", ":1"}}, false, ""},
        SessionCase{"wayland_without_its_display",
                    {{"QT_QPA_PLATFORM", "wayland-egl"}, {"DISPLAY", ":0"}},
                    false,
                    "no display was found for QT_QPA_PLATFORM \"wayland-egl\" (WAYLAND_DISPLAY is not set)"},
        SessionCase{
            "list_with_a_reachable_fallback", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, false, ""},
        SessionCase{
            "list_with_none_reachable",
            {{"QT_QPA_PLATFORM", "wayland;xcb"}},
            false,
            "no display was found for QT_QPA_PLATFORM \"wayland;xcb\" (DISPLAY and WAYLAND_DISPLAY are not set)"},
        SessionCase{"list_ending_in_offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason is set into a full sentence, with the program's name in front and a line end behind,
// so reasons are written without a full stop.
TEST(DesktopSession, MessageSaysWhatKlunkNeeds)
{
    EXPECT_EQ(NoDesktopText(kNone), "klunk: KLUNK needs a desktop session, and no display was found (DISPLAY and "
                                    "WAYLAND_DISPLAY are not set).\n");
}

}  // namespace
}  // namespace klunk
