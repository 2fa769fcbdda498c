/*
 * Checks the About screen's layout without opening a window: the centring arithmetic, then the
 * table of lines with their text, colours and font sizes.
 */
#include "shell/about_layout.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

TEST(AboutLayout, LinesAreCentredOnHalves)
{
    EXPECT_DOUBLE_EQ(CentredLeft(640, 200), 220);
    // (640 - 201) / 2 keeps its half; integer division would give 219.
    EXPECT_DOUBLE_EQ(CentredLeft(640, 201), 219.5);
    EXPECT_DOUBLE_EQ(CentredLeft(640, 700), -30);  // a line wider than the window starts left of it
}

TEST(AboutLayout, SevenLinesInTheirColoursAndSizes)
{
    const auto& lines = AboutLines();
    EXPECT_EQ(lines[0].text, "The Klunk's");
    EXPECT_EQ(lines[1].text, "Budget Program");
    for (int i : {0, 1}) {
        EXPECT_EQ(lines[std::size_t(i)].colour, 65535u);
        EXPECT_EQ(lines[std::size_t(i)].fontSize, 0);  // the window's current size
    }
    for (int i : {2, 3})
        EXPECT_EQ(lines[std::size_t(i)].colour, 33023u);
    for (int i : {4, 5, 6})
        EXPECT_EQ(lines[std::size_t(i)].colour, 16755370u);
    // Both smaller colour groups, indexes 2 to 6, share one size.
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(lines[std::size_t(i)].fontSize, 10);
        EXPECT_FALSE(lines[std::size_t(i)].text.empty());
    }
}

}  // namespace
}  // namespace klunk
