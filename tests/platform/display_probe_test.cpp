// The screen size asked of the X server before Qt starts must be the one Qt then sees, or the
// automatic scale would be chosen for a different screen. Runs on a private Xvfb.
#include "platform/display_scale.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>

namespace klunk {
namespace {

TEST(DisplayProbe, TheXServerAndQtAgreeOnThePrimaryScreen)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("DISPLAY")) << "this test runs on an X display";
    const std::optional<QSize> asked = ProbeX11ScreenPixels();
    ASSERT_TRUE(asked.has_value());
    // "-platform xcb" makes the probe start Qt itself on the same display.
    char name[] = "probe";
    char platform[] = "-platform";
    char xcb[] = "xcb";
    char* argv[] = {name, platform, xcb, nullptr};
    const QSize seenByQt = ProbeScreenPixels(3, argv);
    EXPECT_EQ(*asked, seenByQt);
    EXPECT_EQ(*asked,
              QSize(std::atoi(qgetenv("KLUNK_TEST_SCREEN_WIDTH")), std::atoi(qgetenv("KLUNK_TEST_SCREEN_HEIGHT"))));
}

TEST(DisplayProbe, NoDisplayMeansNoAnswerFromX)
{
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":31999");
    EXPECT_FALSE(ProbeX11ScreenPixels().has_value());
    qputenv("DISPLAY", display);
}

}  // namespace
}  // namespace klunk
