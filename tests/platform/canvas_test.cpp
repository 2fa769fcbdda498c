#include "platform/canvas.h"
#include "platform/colour.h"

#include <gtest/gtest.h>
#include <numbers>

namespace klunk {
namespace {

QImage Solid(int w, int h, uint32_t colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQColor(colour));
    return img;
}

struct CopyCase {
    const char* name;
    CopyOp op;
    uint32_t under, over, expected;
};

class CanvasCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CanvasCopyTest, RasterOpsAreBitwise)
{
    const CopyCase& c = GetParam();
    Canvas canvas(4, 4, c.under);
    canvas.copyFrom(Solid(2, 2, c.over), 1, 1, c.op);
    EXPECT_EQ(canvas.point(1, 1), c.expected);
    EXPECT_EQ(canvas.point(0, 0), c.under);
}

INSTANTIATE_TEST_SUITE_P(Platform, CanvasCopyTest,
                         ::testing::Values(CopyCase{"plain", CopyOp::Copy, Rgb(10, 20, 30), Rgb(200, 100, 50),
                                                    Rgb(200, 100, 50)},
                                           CopyCase{"and_mask_black_clears", CopyOp::And, Rgb(10, 20, 30), 0, 0},
                                           CopyCase{"and_mask_white_keeps", CopyOp::And, Rgb(10, 20, 30),
                                                    Rgb(255, 255, 255), Rgb(10, 20, 30)},
                                           CopyCase{"or_mixes_bits", CopyOp::Or, Rgb(0x0f, 0xf0, 0x01),
                                                    Rgb(0xf0, 0x0f, 0x02), Rgb(0xff, 0xff, 0x03)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, NegativeWidthMirrorsLeftOfX)
{
    QImage src(3, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 255, 0));
    src.setPixel(2, 0, qRgb(0, 0, 255));
    Canvas c(10, 1, 0);
    c.copyFrom(src, 5, 0, -3, 1, 0, 0, 3, 1, CopyOp::Copy);
    EXPECT_EQ(c.point(2, 0), Rgb(0, 0, 255));
    EXPECT_EQ(c.point(3, 0), Rgb(0, 255, 0));
    EXPECT_EQ(c.point(4, 0), Rgb(255, 0, 0));
    EXPECT_EQ(c.point(5, 0), 0u);
}

TEST(Canvas, StretchIsNearestNeighbour)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 0, 255));
    Canvas c(8, 2, 0);
    c.copyFrom(src, 0, 0, 8, 2, 0, 0, 2, 1, CopyOp::Copy);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(c.point(x, 1), x < 4 ? Rgb(255, 0, 0) : Rgb(0, 0, 255)) << x;
}

TEST(Canvas, FilledRectangleIncludesBothCorners)
{
    Canvas c(10, 10, 0);
    c.filledRectangle(7, 2, 3, 5, Rgb(1, 2, 3));  // corners in any order
    EXPECT_EQ(c.point(3, 2), Rgb(1, 2, 3));
    EXPECT_EQ(c.point(7, 5), Rgb(1, 2, 3));
    EXPECT_EQ(c.point(8, 5), 0u);
    EXPECT_EQ(c.point(7, 6), 0u);
}

TEST(Canvas, PieFillsCounterClockwiseFromThreeOClock)
{
    Canvas c(101, 101, 0);
    c.setFilled(true);
    c.setForeColor(Rgb(255, 0, 0));
    c.setFillColor(Rgb(255, 0, 0));
    c.pie(50, 50, 40, 0, std::numbers::pi / 2);  // the upper right quarter
    EXPECT_EQ(c.point(70, 30), Rgb(255, 0, 0));
    EXPECT_EQ(c.point(30, 30), 0u);
    EXPECT_EQ(c.point(70, 70), 0u);
}

TEST(Canvas, PrintAdvancesByLinesAndReadsOutsideAsMinusOne)
{
    Canvas c(50, 50, 0);
    c.print("A");
    c.print("B");
    EXPECT_DOUBLE_EQ(c.currentY(), 2.0 * c.textHeight());
    EXPECT_EQ(c.point(-1, 0), 0xffffffffu);
    EXPECT_EQ(c.point(50, 0), 0xffffffffu);
}

TEST(Canvas, RoundsHalvesToEven)
{
    EXPECT_EQ(RoundPixel(2.5), 2);
    EXPECT_EQ(RoundPixel(3.5), 4);
    EXPECT_EQ(RoundPixel(-0.5), 0);
    EXPECT_EQ(RoundPixel(39.06), 39);
}

TEST(Canvas, ResizeKeepsDrawing)
{
    Canvas c(4, 4, Rgb(9, 9, 9));
    c.setPoint(1, 1, Rgb(255, 255, 255));
    c.resize(8, 8);
    EXPECT_EQ(c.point(1, 1), Rgb(255, 255, 255));
    EXPECT_EQ(c.point(7, 7), Rgb(9, 9, 9));
}

}  // namespace
}  // namespace klunk
