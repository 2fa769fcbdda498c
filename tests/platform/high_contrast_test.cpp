// The high-contrast choice at start, the desktop's answers it follows, and text drawn over a picture of both
// light and dark parts.
#include "colours/contrast.h"
#include "platform/canvas.h"
#include "platform/high_contrast.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

uint32_t FromQRgbForTest(QRgb rgb)
{
    return Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

struct DesktopCase {
    const char* gnome;
    const char* kde;
    bool high;
};

class DesktopHighContrast : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopHighContrast, ReadsWhatTheDesktopSays)
{
    EXPECT_EQ(DesktopMeansHighContrast(GetParam().gnome, GetParam().kde), GetParam().high)
        << GetParam().gnome << " / " << GetParam().kde;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopHighContrast,
    ::testing::Values(DesktopCase{"true\n", "", true}, DesktopCase{"false\n", "", false}, DesktopCase{"", "", false},
                      DesktopCase{"", "BreezeHighContrast", true}, DesktopCase{"", "Breeze High Contrast", true},
                      DesktopCase{"", "Zion Reversed", true}, DesktopCase{"", "BreezeDark", false},
                      DesktopCase{"No such schema “org.gnome.desktop.a11y.interface”", "", false}));

TEST(ChooseHighContrast, TheOptionThenTheSettingThenTheDesktop)
{
    EXPECT_TRUE(ChooseHighContrast(true, false, false));
    EXPECT_TRUE(ChooseHighContrast(false, true, false));
    EXPECT_FALSE(ChooseHighContrast(false, false, true)) << "the setting off wins over the desktop";
    EXPECT_TRUE(ChooseHighContrast(false, std::nullopt, true));
    EXPECT_FALSE(ChooseHighContrast(false, std::nullopt, false));
}

// Dark letters over a picture half black, half white: no one colour stands out from both, so the letters get a
// rim, and every letter pixel stands out from what lay right under it when the letters went down.
TEST(HighContrastText, OverLightAndDarkGetsARimUnderTheLetters)
{
    SetHighContrast(true);
    uint32_t colour = 0;
    QImage under;
    Canvas::setTextDrawnHook([&](const Canvas& c, const QRect&, uint32_t drawnIn) {
        colour = drawnIn;
        under = c.logicalImage();
    });
    Canvas c(80, 24, Rgb(0, 0, 0), 1);
    c.filledRectangle(40, 0, 79, 23, Rgb(255, 255, 255));
    c.setFont(QFont("DejaVu Sans", 11, QFont::Bold));
    c.drawText(4, 4, "WWWWWW", Rgb(40, 40, 40));
    const QImage with = c.logicalImage();
    Canvas::setTextDrawnHook(nullptr);
    SetHighContrast(false);
    int letters = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (FromQRgbForTest(with.pixel(x, y)) == colour) {
                ++letters;
                EXPECT_GE(ContrastRatio(colour, FromQRgbForTest(under.pixel(x, y))), kContrastAim) << x << "," << y;
            }
    EXPECT_GT(letters, 20);
}

}  // namespace
}  // namespace klunk
