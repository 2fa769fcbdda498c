#include "shell/about_layout.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

TEST(AboutLayout, TilesCoverTheWindowFromTheCornerAtTheOuterPitch)
{
    const std::vector<TilePlace> tiles = LogoTiles(640, 480, kLogoPitch, kLogoPitch);
    // 640 / 154 needs 5 columns (the last cut off at 640), 480 / 154 needs 4 rows.
    ASSERT_EQ(tiles.size(), 20u);
    EXPECT_EQ(tiles.front(), (TilePlace{0, 0}));
    EXPECT_EQ(tiles[1], (TilePlace{154, 0}));
    EXPECT_EQ(tiles[5], (TilePlace{0, 154}));  // row by row
    EXPECT_EQ(tiles.back(), (TilePlace{616, 462}));
}

TEST(AboutLayout, TilesStopAtAnExactFit)
{
    const std::vector<TilePlace> tiles = LogoTiles(308, 154, 154, 154);
    EXPECT_EQ(tiles, (std::vector<TilePlace>{{0, 0}, {154, 0}}));
    EXPECT_TRUE(LogoTiles(640, 480, 0, 154).empty());
}

TEST(AboutLayout, LinesAreCentredOnHalves)
{
    EXPECT_DOUBLE_EQ(CentredLeft(640, 200), 220);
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
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(lines[std::size_t(i)].fontSize, 10);
        EXPECT_FALSE(lines[std::size_t(i)].text.empty());
    }
}

}  // namespace
}  // namespace klunk
