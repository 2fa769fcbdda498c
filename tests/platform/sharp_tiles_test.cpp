// The tiles a picture box keeps at a fractional factor: a strip stepping through its placements shows what
// reducing it afresh shows, and once its tiles are drawn a step draws only the tiles coming into view.
#include "platform/sharp_tiles.h"
#include "platform/widgets.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace klunk {
namespace {

constexpr int kViewWidth = 83;
constexpr int kViewHeight = 100;

// Pixel art with edges everywhere: blocks of a few colours, and single pixels.
QImage Strip()
{
    QImage strip(700, kViewHeight, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const unsigned h = unsigned(x / 3 * 7919 + y / 2 * 104729 + (x * y) % 5);
            strip.setPixel(x, y, qRgb((h * 37) & 0xC0, (h * 59) & 0xE0, (x + y) % 7 == 0 ? 255 : (h * 11) & 0x80));
        }
    return strip;
}

// The view onto the strip from `left`, as the viewport shows it: `origin` design pixels from the device's
// corner, so that its placement on the device grid changes with both.
QImage Frame(double factor, int origin, int left, const std::function<void(QPainter&, const QRect&)>& draw)
{
    QImage device(int(std::ceil((origin + kViewWidth) * factor)) + 1, int(std::ceil(kViewHeight * factor)) + 1,
                  QImage::Format_RGB32);
    device.setDevicePixelRatio(factor);
    device.fill(Qt::black);
    QPainter p(&device);
    p.setClipRect(QRect(origin, 0, kViewWidth, kViewHeight));
    p.translate(origin - left, 0);
    draw(p, QRect(left, 0, kViewWidth, kViewHeight));
    return device;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max(
                {most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

class SharpTilesAt : public testing::TestWithParam<double> {};

TEST_P(SharpTilesAt, StepsShowTheStripReducedAfreshAndDrawOnlyNewTiles)
{
    const double factor = GetParam();
    const int placements = SharpTiles::Placements(factor);
    ASSERT_GT(placements, 0);
    const QImage strip = Strip();
    SharpTiles tiles;
    const int steps = 40 * placements;
    const int origin = 337;  // where the viewport stands in the design
    for (int step = 0; step < steps; ++step) {
        const int left = 100 + step;
        const QImage kept = Frame(factor, origin, left, [&](QPainter& p, const QRect& exposed) {
            ASSERT_TRUE(tiles.paint(p, strip, exposed, 0));
        });
        const QImage afresh = Frame(factor, origin, left, [&](QPainter& p, const QRect& exposed) {
            const QRect block = exposed.adjusted(-1, -1, 1, 1) & strip.rect();
            DrawSharpAt(p, factor, block, strip, block);
        });
        ASSERT_LE(LargestDifference(kept, afresh), 2) << "step " << step;
    }
    // Each placement's view moves on `steps` design pixels: its first tiles, then the columns coming into view.
    const int columnsPerPlacement = SharpTiles::kTilesInView / 2 + steps / SharpTiles::kTileWidth + 2;
    EXPECT_LE(tiles.tilesDrawn(), std::uint64_t(placements * 2 * columnsPerPlacement));
    EXPECT_LE(tiles.bytes(), SharpTiles::MostBytes(factor));
}

// 1366 × 768, 1440 × 900, 1920 × 1080, 2.75, a Wayland desktop at 1.25 (3.6), 3840 × 2160.
INSTANTIATE_TEST_SUITE_P(Factors, SharpTilesAt, testing::Values(1.6, 1.875, 2.25, 2.75, 3.6, 4.5));

TEST(SharpTiles, PlacementsRepeatWhereADesignPixelStartsOnAWholeDevicePixel)
{
    EXPECT_EQ(SharpTiles::Placements(2.0), 1);
    EXPECT_EQ(SharpTiles::Placements(2.25), 4);
    EXPECT_EQ(SharpTiles::Placements(1.6), 5);
    EXPECT_EQ(SharpTiles::Placements(104857.0 / 65536), 5);  // 1.6 as Qt's painter keeps it
    EXPECT_EQ(SharpTiles::Placements(1.875), 8);
    EXPECT_EQ(SharpTiles::Placements(2.1875), 0);  // 16: drawn afresh
}

TEST(SharpTiles, AWholeFactorIsLeftToThePlainCopy)
{
    const QImage strip = Strip();
    SharpTiles tiles;
    QImage device(200, 200, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    QPainter p(&device);
    EXPECT_FALSE(tiles.paint(p, strip, QRect(0, 0, kViewWidth, kViewHeight), 0));
    EXPECT_EQ(tiles.tilesDrawn(), 0u);
}

}  // namespace
}  // namespace klunk
