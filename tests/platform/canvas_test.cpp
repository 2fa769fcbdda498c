/*
 * Draws small scenes on a Canvas and compares the resulting pixels with values worked out by hand
 * or with a plainer way of drawing the same thing. The scale tests replay a scene on a 1:1 canvas
 * and on an enlarged one, and other tests set gathered shapes, one-colour surfaces and single-row
 * surfaces against their directly drawn or filled counterparts. The widget tests record the
 * regions that reach the paint event, so they wait for the first full paint and empty the record
 * before drawing anything they measure. The last tests follow the text a canvas remembers beside
 * its pixels.
 */
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/widgets.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <tuple>

namespace klunk {
namespace {

// The colour is in the canvas's own packed form and goes through ToQColor, since Qt's QRgb values
// are converted separately in these tests.
QImage Solid(int w, int h, uint32_t colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ToQColor(colour));
    return img;
}

// The ground colour is under, the copied picture's colour is over, and expected is what a covered
// pixel must hold afterwards.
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
    // The 2x2 picture covers (1,1) to (2,2) of the 4x4 canvas, so (0,0) must still show the
    // ground.
    canvas.copyFrom(Solid(2, 2, c.over), 1, 1, c.op);
    EXPECT_EQ(canvas.point(1, 1), c.expected);
    EXPECT_EQ(canvas.point(0, 0), c.under);
}

// The two mask cases rest on And with all bits clear giving 0 and with all bits set changing
// nothing. In the Or case the channels are 0x0f|0xf0 = 0xff and 0x01|0x02 = 0x03, where adding or
// replacing colours in general would differ.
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
    // A width of -3 at x = 5 covers columns 2 to 4, with x itself left out. The source runs
    // leftwards from there: red lands on 4, green on 3 and blue on 2.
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
    // Two source columns spread over eight give four each, with no blended colour between 3 and 4.
    // Reading row 1 shows that the single source row was stretched downwards as well.
    c.copyFrom(src, 0, 0, 8, 2, 0, 0, 2, 1, CopyOp::Copy);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(c.point(x, 1), x < 4 ? Rgb(255, 0, 0) : Rgb(0, 0, 255)) << x;
}

TEST(Canvas, FilledRectangleIncludesBothCorners)
{
    Canvas c(10, 10, 0);
    // Sorted, the corners are (3,2) and (7,5); column 8 and row 6 are the first ones outside.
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
    // Angles are radians and y grows downwards, so the quarter lies at x above 50 and y below 50.
    // The point (70,30) is about 28 pixels from the centre, well inside the radius of 40; the
    // other two points mirror it into the neighbouring quarters.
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
    // Two prints move the position down by two text heights, so text that follows starts on a
    // fresh line.
    EXPECT_DOUBLE_EQ(c.currentY(), 2.0 * c.textHeight());
    EXPECT_EQ(c.point(-1, 0), 0xffffffffu);
    // Valid columns run from 0 to 49, so 50 is already outside and must give the all-ones value
    // instead of a colour.
    EXPECT_EQ(c.point(50, 0), 0xffffffffu);
}

TEST(Canvas, RoundsHalvesToEven)
{
    // Rounding halves away from zero would give 3 here and -1 for -0.5. The tie at 3.5 goes up
    // because 4 is the even neighbour.
    EXPECT_EQ(RoundPixel(2.5), 2);
    EXPECT_EQ(RoundPixel(3.5), 4);
    EXPECT_EQ(RoundPixel(-0.5), 0);
    EXPECT_EQ(RoundPixel(39.06), 39);
}

TEST(Canvas, ResizeKeepsDrawing)
{
    Canvas c(4, 4, Rgb(9, 9, 9));
    c.setPoint(1, 1, Rgb(255, 255, 255));
    // The old drawing stays at the top left, and the added area takes the background the canvas
    // was made with.
    c.resize(8, 8);
    EXPECT_EQ(c.point(1, 1), Rgb(255, 255, 255));
    EXPECT_EQ(c.point(7, 7), Rgb(9, 9, 9));
}

}  // namespace
}  // namespace klunk

namespace klunk {
namespace {

// A 1:1 picture enlarged block for block, written plainly so it checks the canvas's own way.
QImage Enlarged(const QImage& picture, int s)
{
    // Integer division picks the source pixel: at s = 3 the output columns 3, 4 and 5 all read
    // source column 1.
    QImage out(picture.width() * s, picture.height() * s, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, picture.pixel(x / s, y / s));
    return out;
}

// Pixels only: the device pixel ratio is not part of what is drawn.
bool SamePixels(const QImage& a, const QImage& b)
{
    // Sizes are settled first, so the loops below can read both images with the same coordinates.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return false;
    return true;
}

QImage Sprite()
{
    // A little picture with a hole the mask leaves open, not symmetric, so mirroring shows.
    QImage img(7, 5, QImage::Format_RGB32);
    // Red tells the column (0 to 240) and green the row (0 to 200), so no two pixels are alike and
    // a shift by a single pixel shows.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.setPixel(x, y, qRgb(40 * x, 50 * y, (x + y) % 2 ? 200 : 0));
    return img;
}

// Black marks a disc around (3,2) and white the rest. The limit is a squared distance of 5: (1,1)
// gives 4 + 1 and is inside, (0,2) gives 9 and is outside.
QImage Mask()
{
    QImage img(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.setPixel(x, y, (x - 3) * (x - 3) + (y - 2) * (y - 2) <= 5 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

// Blackens the sprite wherever the mask is white. An Or with black changes nothing, so after the
// mask has been copied with And the ground survives there, while inside the disc the cleared
// ground takes the sprite's own colours.
QImage SpriteOnWhite()
{
    QImage img = Sprite();
    const QImage mask = Mask();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            if (mask.pixel(x, y) != qRgb(0, 0, 0))
                img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

// The same draw function runs on both canvases, so it must depend on nothing that changes between
// the two calls.
struct ScaledCase {
    const char* name;
    std::function<void(Canvas&)> draw;
};

class ScaledCanvasTest : public ::testing::TestWithParam<std::tuple<ScaledCase, int>> {};

// Whatever is drawn at scale s is the 1:1 drawing enlarged, pixel for pixel.
TEST_P(ScaledCanvasTest, EqualsTheOneToOneResultEnlarged)
{
    const auto& [c, s] = GetParam();
    // The canvas at scale 1 is the reference; the scaled one has the same design size and ground.
    Canvas one(60, 44, Rgb(12, 200, 99), 1);
    Canvas scaled(60, 44, Rgb(12, 200, 99), s);
    // A striped ground, so that raster operations have something to work on.
    for (Canvas* canvas : {&one, &scaled})
        for (int x = 0; x < 60; x += 4)
            canvas->filledRectangle(x, 0, x + 1, 43, Rgb(x * 4, 255 - x * 4, 77));
    // The colour and drawing state set by a scene stays on its canvas, so each scene sets what it
    // relies on.
    c.draw(one);
    c.draw(scaled);
    EXPECT_EQ(scaled.width(), 60);
    EXPECT_EQ(scaled.height(), 44);
    // The width and height stay in design pixels, while the image itself has s times as many
    // pixels each way.
    EXPECT_EQ(scaled.image().size(), QSize(60 * s, 44 * s));
    EXPECT_TRUE(SamePixels(scaled.image(), Enlarged(one.image(), s)));
    EXPECT_TRUE(SamePixels(scaled.logicalImage(), one.image()));
    // Points are asked for in design coordinates at either scale, including both far corners.
    for (QPoint p : {QPoint(0, 0), QPoint(30, 20), QPoint(59, 43), QPoint(13, 7)})
        EXPECT_EQ(scaled.point(p.x(), p.y()), one.point(p.x(), p.y()));
}

const ScaledCase kScaledCases[] = {
    {"mask_copy_and_then_or",
     [](Canvas& c) {
         // The And must come first: it clears the disc to black so that the Or can put the sprite
         // there unmixed.
         c.copyFrom(Mask(), 10, 10, CopyOp::And);
         c.copyFrom(SpriteOnWhite(), 10, 10, CopyOp::Or);
     }},
    {"stretched_mask_copy",
     [](Canvas& c) {
         // Neither 7 to 31 nor 5 to 17 is a whole factor, so source pixels get uneven shares.
         // Those shares must be settled in design pixels, or the enlarged blocks would break up.
         c.copyFrom(Mask(), 3, 4, 31, 17, 0, 0, 7, 5, CopyOp::And);
         c.copyFrom(SpriteOnWhite(), 3, 4, 31, 17, 0, 0, 7, 5, CopyOp::Or);
     }},
    {"mirrored_and_shrunk",
     [](Canvas& c) {
         // The negative width puts this copy on columns 27 to 39, mirrored. The next one shrinks a
         // 6x4 part of the sprite to 3x2, so some source pixels are skipped, and both scales must
         // skip the same ones.
         c.copyFrom(Sprite(), 40, 2, -13, 9, 0, 0, 7, 5, CopyOp::Copy);
         c.copyFrom(Sprite(), 50, 20, 3, 2, 1, 1, 6, 4, CopyOp::Copy);
     }},
    {"part_outside_the_surface", [](Canvas& c) { c.copyFrom(Sprite(), 56, -2, 14, 10, 0, 0, 7, 5, CopyOp::Or); }},
    {"filled_circles_and_pies",
     [](Canvas& c) {
         c.setFilled(true);
         // The outline colour differs from the fill, so an outline placed or thickened wrongly
         // shows up too.
         c.setForeColor(Rgb(0, 0, 0));
         c.setFillColor(Rgb(255, 64, 0));
         c.circle(20, 20, 13);
         c.pie(40, 22, 17, 0.3, 2.2);
     }},
    {"thin_slices_by_every_quarter_mark",
     [](Canvas& c) {
         // Slices whose arcs pass a quarter mark, start or end on one, wrap past a whole turn, run backwards,
         // or stand partly outside the surface: each must land whole however small a box it is drawn in.
         c.setFilled(true);
         const double quarter = std::numbers::pi / 2;
         // A whole turn is about 6.283, so 5.9 to 6.28 stops just short of it and 6.2 to 7.0
         // passes it. The pair 2.0 to 1.6 has its end before its start, and 1.0 to 1.0 spans no
         // angle.
         const double arcs[][2] = {{-0.02, 0.03},
                                   {quarter - 0.01, quarter + 0.02},
                                   {2 * quarter, 2 * quarter + 0.004},
                                   {3 * quarter - 0.05, 3 * quarter},
                                   {0.4, 0.41},
                                   {5.9, 6.28},
                                   {6.2, 7.0},
                                   {2.0, 1.6},
                                   {1.0, 1.0},
                                   {0.0, 6.28}};
         int i = 0;
         for (const auto& arc : arcs) {
             // With i from 0 to 9 the channels stay between 0 and 255. Each slice has its own
             // colours, so a wrong order where slices overlap is seen as well.
             c.setForeColor(Rgb(20 * i, 0, 255 - 20 * i));
             c.setFillColor(Rgb(255 - 20 * i, 20 * i, 9));
             // The first slice's circle reaches left to 10 - 18 = -8 and the last one's right to
             // 55 + 27 = 82, past both sides of the 60 columns.
             c.pie(10 + 5 * i, 25 + (i % 3) * 4, 18 + i, arc[0], arc[1]);
             ++i;
         }
     }},
    {"not_xor_searchlight",
     [](Canvas& c) {
         // Not-xor mixes the colour with what is already there, so a pixel touched once too often
         // or too seldom at one scale comes out different.
         c.setDrawMode(DrawMode::NotXor);
         c.setFilled(true);
         c.setForeColor(Rgb(200, 30, 90));
         c.setFillColor(Rgb(17, 170, 255));
         c.circle(30, 22, 15);  // the outline overlaps the fill: both act on those pixels
         c.filledRectangle(5, 5, 50, 12, Rgb(100, 100, 100));
         c.line(0, 43, 59, 0, Rgb(0, 255, 0));
     }},
    {"lines_and_outlines",
     [](Canvas& c) {
         c.line(0, 0, 59, 43, Rgb(255, 255, 0));
         c.line(3, 40, 50, 31, Rgb(0, 0, 255));
         // The width stays set, so the rectangle below is drawn with it as well as the line. Three
         // design pixels must become 3 * s in the image.
         c.setLineWidth(3);
         c.line(10, 2, 30, 41, Rgb(9, 9, 9));
         c.rectangle(44, 30, 58, 42, Rgb(1, 2, 3));
     }},
    {"set_points", [](Canvas& c) {
         // 7 and 44 share no factor, so the 40 points fall on 40 different rows.
         for (int i = 0; i < 40; ++i)
             c.setPoint(i, (i * 7) % 44, Rgb(i * 6, 0, 255 - i * 6));
     }}};

// Every scene runs at both scales. An odd one is included beside the even one because centring and
// halving round differently there.
INSTANTIATE_TEST_SUITE_P(Platform, ScaledCanvasTest,
                         ::testing::Combine(::testing::ValuesIn(kScaledCases), ::testing::Values(2, 3)),
                         [](const auto& info) {
                             // Gives names such as "set_points_at_2", which keeps the two runs of
                             // a scene apart.
                             return std::string(std::get<0>(info.param).name) + "_at_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Shapes gathered while deferring come out exactly as shapes drawn one by one, whatever is drawn between them:
// text beneath and above them, raster copies, not-xor shapes, and reads of the surface on the way.
TEST(ScaledCanvas, GatheredShapesComeOutAsDrawnOneByOne)
{
    for (int s : {2, 3}) {
        Canvas direct(60, 44, Rgb(0, 0, 64), s);
        Canvas gathered(60, 44, Rgb(0, 0, 64), s);
        // Gathering holds shapes back from the surface; this canvas must still look as if they had
        // been drawn at once.
        gathered.setDeferShapes(true);
        EXPECT_TRUE(gathered.isBlank());
        QRect dirty;
        // The order matters: the direct canvas gets its whole scene before the gathered one
        // starts, and serves as the reference for it.
        for (Canvas* c : {&direct, &gathered}) {
            c->setFilled(true);
            c->setForeColor(Rgb(0, 0, 0));
            c->setFillColor(Rgb(255, 64, 0));
            c->pie(30, 22, 20, 0.2, 2.5);
            if (c == &gathered) {
                EXPECT_FALSE(c->isBlank()) << "a gathered shape counts as drawn";
                // Taken straight after the first slice, so the area cannot owe anything to the
                // drawings that follow.
                dirty = c->takeDirty();
            }
            // The text lies over the slice, so the held shape has to reach the surface before the
            // letters do.
            c->drawText(8, 14, QStringLiteral("Fine"), Rgb(255, 255, 255));
            c->setFillColor(Rgb(9, 200, 30));
            c->pie(29, 21, 20, 1.0, 4.0);  // over part of the text
            c->circle(50, 10, 6);
            // By the time the gathered canvas reads this point, the direct one is complete. The
            // comparison holds because none of the later drawings touch (30,15): the circle ends
            // at column 28, and the line passes column 30 near row 21.
            EXPECT_EQ(c->point(30, 15), direct.point(30, 15)) << "a read on the way sees the shapes";
            c->copyFrom(Sprite(), 2, 30, CopyOp::Or);
            c->pie(12, 35, 9, 5.0, 6.28);
            // These pixels depend on what lies beneath, so the shapes gathered so far must count
            // as ground.
            c->setDrawMode(DrawMode::NotXor);
            c->circle(20, 20, 8);
            c->setDrawMode(DrawMode::Copy);
            c->line(0, 43, 59, 0, Rgb(0, 255, 0));
            c->pie(40, 30, 14, 3.0, 3.3);
        }
        // The rectangle spans columns 10 to 49 and rows 2 to 22, the upper half of the circle
        // around (30,22). The slice does not fill all of it, so the marked area has to be at least
        // that whole box.
        EXPECT_TRUE(dirty.contains(QRect(10, 2, 40, 21))) << "the gathered slice is marked for repainting";
        EXPECT_TRUE(SamePixels(gathered.image(), direct.image())) << "at scale " << s;
        // The gathered canvas leaves deferring with a shape still held, and that shape must be
        // drawn, not lost.
        gathered.pie(30, 22, 20, 0.0, 6.28);
        gathered.setDeferShapes(false);
        direct.pie(30, 22, 20, 0.0, 6.28);
        EXPECT_TRUE(SamePixels(gathered.image(), direct.image())) << "settled when deferring ends, at scale " << s;
        gathered.setDeferShapes(true);
        gathered.pie(30, 22, 20, 0.0, 1.0);
        gathered.clear();
        EXPECT_TRUE(gathered.isBlank()) << "clearing drops the gathered shapes too";
        // The nearly full pie drawn earlier covered this point, so reading the background shows
        // that the surface was emptied as well.
        EXPECT_EQ(gathered.point(30, 10), Rgb(0, 0, 64));
    }
}

// Blocks of one colour, or fine detail inside a block (crisp text)?
int MixedBlocks(const Canvas& c)
{
    // Counts the design pixels whose block of s by s image pixels holds more than one colour.
    // Enlarged shapes give 0, and so does any canvas at scale 1.
    const int s = c.scale();
    int mixed = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const QRgb first = c.image().pixel(x * s, y * s);
            bool same = true;
            // One counter walks the block row by row, with d % s as column and d / s as row: at s
            // = 2, d = 3 is (1,1). It stops at the first differing pixel.
            for (int d = 0; d < s * s && same; ++d)
                same = c.image().pixel(x * s + d % s, y * s + d / s) == first;
            mixed += same ? 0 : 1;
        }
    return mixed;
}

TEST(ScaledCanvas, TextIsDrawnCrispAtTheScaledSizeWhereTheDesignPutsIt)
{
    Canvas one(120, 40, 0, 1);
    Canvas two(120, 40, 0, 2);
    for (Canvas* c : {&one, &two}) {
        c->setFont(QFont("Liberation Sans", 14));
        c->drawText(10, 5, "Klunk", Rgb(255, 255, 255));
    }
    EXPECT_GT(MixedBlocks(two), 20);  // real glyph edges, not enlarged pixels
    // Text is measured in design pixels, so a layout computed from the width does not shift with
    // the scale.
    EXPECT_EQ(two.textWidth("Klunk"), one.textWidth("Klunk"));
    // Finds the smallest box around everything that is not black, which works because both
    // canvases have a black ground.
    auto inked = [](const QImage& img) {
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xffffff) != 0)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect a = inked(one.image());
    // The logical image brings the scaled canvas back to 120x40, so the two boxes are in the same
    // units.
    const QRect b = inked(two.logicalImage());
    // One pixel of play on each side, because glyphs drawn at twice the size need not round to the
    // same edges.
    EXPECT_NEAR(b.left(), a.left(), 1);
    EXPECT_NEAR(b.top(), a.top(), 1);
    EXPECT_NEAR(b.right(), a.right(), 1);
    EXPECT_NEAR(b.bottom(), a.bottom(), 1);
}

TEST(ScaledCanvas, NotXorTwiceAndOneToOneCopiesKeepTheFineDetail)
{
    Canvas c(80, 30, Rgb(0, 0, 128), 2);
    c.setFont(QFont("Liberation Sans", 12));
    c.drawText(4, 4, "Sky", Rgb(255, 255, 0));
    // A QImage shares its pixels until one side writes, so this stays as it was while the canvas
    // draws on.
    const QImage before = c.image();
    c.setDrawMode(DrawMode::NotXor);
    c.setFilled(true);
    c.setFillColor(Rgb(90, 20, 200));
    // A second pass undoes the first. In blue the ground is 0x80 and the fill 0xc8: not-xor gives
    // 0xb7, and again gives 0x80. The overlap of circle and rectangle returns as well, since the
    // order of the passes does not matter.
    for (int twice = 0; twice < 2; ++twice) {
        c.circle(15, 15, 12);
        c.filledRectangle(2, 2, 40, 20, Rgb(33, 66, 99));
    }
    EXPECT_TRUE(SamePixels(c.image(), before));

    Canvas copy(80, 30, 0, 2);
    // Both canvases have scale 2, so the image pixels must go across one to one. Passing through
    // design size would flatten the letter edges.
    copy.copyFrom(c.image(), 0, 0);
    EXPECT_TRUE(SamePixels(copy.image(), before));
}

TEST(ScaledCanvas, PicturesEnlargeWholeAndKeepTheirLogicalSize)
{
    for (int s : {2, 4, 5}) {
        Canvas c(1, 1, 0, s);
        // The canvas starts at 1x1 and takes its size from the picture.
        c.setPicture(Sprite());
        EXPECT_TRUE(SamePixels(c.image(), Enlarged(Sprite(), s))) << s;
        // A picture taken from a canvas of another scale keeps its logical size.
        Canvas other(1, 1, 0, 3);
        // At s = 4 the incoming image has 28x20 pixels but stands for 7x5, so the scale 3 canvas
        // must hold 21x15.
        other.setPicture(c.image());
        EXPECT_TRUE(SamePixels(other.image(), Enlarged(Sprite(), 3))) << s;
    }
    Canvas c(1, 1, 0, 3);
    c.setPicture(Sprite());
    EXPECT_EQ(c.width(), 7);
    EXPECT_EQ(c.height(), 5);
    EXPECT_TRUE(SamePixels(c.logicalImage(), Sprite()));
    // The size is asked for in design units, so it is 2x2 although the canvas has scale 3.
    EXPECT_EQ(c.snapshot(1, 1, 2, 2).deviceIndependentSize(), QSizeF(2, 2));

    c.resize(10, 6);
    // The sprite holds Qt's pixel values and point() gives the canvas's own, so one side must be
    // converted. The picture survives the resize, and the added corner shows the background.
    EXPECT_EQ(c.point(2, 3), FromQRgb(Sprite().pixel(2, 3)));
    EXPECT_EQ(c.point(9, 5), 0u);
    EXPECT_EQ(c.point(10, 5), 0xffffffffu);
}

}  // namespace
}  // namespace klunk

namespace klunk {
namespace {

// A big window at a large scale repaints only what was drawn since the last refresh.
class PaintRecorder : public CanvasWidget {
public:
    using CanvasWidget::CanvasWidget;
    // Adds up the regions of all paint events since a test last emptied it.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        CanvasWidget::paintEvent(event);
    }
};

TEST(CanvasWidgetRefresh, RepaintsWhatWasDrawnAndAllAfterAWriteThroughTheImage)
{
    PaintRecorder w;
    w.resize(300, 200);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.painted.isEmpty(); }));  // the first full paint
    // Drops what was marked before now, so that the refresh below covers the two drawings alone.
    w.canvas().takeDirty();
    w.painted = QRegion();

    w.canvas().filledRectangle(10, 20, 29, 39, Rgb(1, 2, 3));
    w.canvas().setPoint(100, 100, Rgb(4, 5, 6));
    // The repaint arrives as an event, so the queue has to be worked through before the record is
    // read.
    w.refresh();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.painted.isEmpty());
    // The filled rectangle starts at (10,20) and the point lies at (100,100), which makes a box of
    // 91 by 81. Painting may be in several pieces but must not go outside it.
    EXPECT_TRUE(QRegion(QRect(10, 20, 91, 81)).contains(w.painted.boundingRect()));

    w.painted = QRegion();
    w.refresh();  // nothing new drawn
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.painted.isEmpty()) << w.painted.boundingRect().x() << "," << w.painted.boundingRect().y() << " "
                                     << w.painted.boundingRect().width() << "x" << w.painted.boundingRect().height();

    // Writing through the image bypasses the drawing calls, so the canvas cannot tell which pixels
    // changed and the whole widget has to be repainted.
    w.canvas().image().fill(Qt::white);
    w.refresh();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.painted.boundingRect(), w.rect());
}

}  // namespace
}  // namespace klunk

namespace klunk {
namespace {

// A canvas of one colour holds no pixels, yet answers, draws and resizes exactly as a filled one.
TEST(BlankCanvas, TakesNoPixelsUntilDrawnAndLetsThemGoWhenCleared)
{
    for (int s : {1, 2}) {
        Canvas c(1920, 1080, Rgb(0, 0, 0), s);
        EXPECT_TRUE(c.isBlank());
        EXPECT_EQ(c.width(), 1920);
        // The last valid point still answers with the background although no pixels are held, and
        // the next column answers as outside.
        EXPECT_EQ(c.point(1919, 1079), Rgb(0, 0, 0));
        EXPECT_EQ(c.point(1920, 0), 0xffffffffu);
        c.resize(2000, 1100);  // background over background: still nothing held
        EXPECT_TRUE(c.isBlank());

        // Changes the colour for areas added or cleared later; it does not recolour what is there,
        // so column 1999 stays black below.
        c.setBackColor(Rgb(5, 6, 7));
        c.resize(2010, 1100);  // new area in another colour than the old: now it must hold pixels
        EXPECT_FALSE(c.isBlank());
        EXPECT_EQ(c.point(1999, 0), Rgb(0, 0, 0));
        EXPECT_EQ(c.point(2005, 0), Rgb(5, 6, 7));

        c.clear();
        EXPECT_TRUE(c.isBlank());
        // Clearing takes the current background colour, not the one given at construction.
        EXPECT_EQ(c.blankColour(), Rgb(5, 6, 7));
        EXPECT_EQ(c.point(10, 10), Rgb(5, 6, 7));
        // A single point is enough to need real pixels, and its neighbour must then show the
        // colour the blank canvas stood for.
        c.setPoint(3, 4, Rgb(200, 0, 0));
        EXPECT_FALSE(c.isBlank());
        EXPECT_EQ(c.point(3, 4), Rgb(200, 0, 0));
        EXPECT_EQ(c.point(4, 4), Rgb(5, 6, 7));
        EXPECT_EQ(c.image().size(), QSize(2010 * s, 1100 * s));
    }
}

TEST(BlankCanvas, ReadingTheImageGivesTheFilledSurface)
{
    const Canvas c(3, 2, Rgb(1, 2, 3), 2);
    // The canvas is const, so this is a reading look. It must still yield all 6x4 pixels, down to
    // the last one at (5,3).
    const QImage& image = c.image();
    EXPECT_EQ(image.size(), QSize(6, 4));
    EXPECT_EQ(FromQRgb(image.pixel(5, 3)), Rgb(1, 2, 3));
}

// Bands over the whole height (the main window's background) keep every row alike: the canvas holds one row,
// answers and paints exactly as a full surface would, and fills the surface in at the first other drawing.
TEST(RowCanvas, BandsOverTheWholeHeightHoldOneRowAndLookTheSame)
{
    for (int s : {1, 2}) {
        Canvas bands(64, 40, Rgb(240, 64, 0), s);
        Canvas full(64, 40, Rgb(240, 64, 0), s);
        // The colour is the one already there, so nothing changes to the eye; the write alone
        // makes the canvas hold all its pixels.
        full.setPoint(0, 0, Rgb(240, 64, 0));  // holds a full surface from the start
        // The corners are given upside down, and row 40 lies one past the last, yet the bands
        // still count as whole height. Eight bands of seven columns reach column 55, leaving 56 to
        // 63 as background.
        for (Canvas* c : {&bands, &full})
            for (int i = 0; i < 8; ++i)
                c->filledRectangle(i * 7, 40, i * 7 + 6, 0, Rgb(i * 30, 255 - i * 30, 9));
        ASSERT_NE(bands.repeatedRow(), nullptr) << "at scale " << s;
        EXPECT_EQ(bands.repeatedRow()->size(), QSize(64 * s, 1));
        EXPECT_EQ(full.repeatedRow(), nullptr);
        // The points take in the last column of two bands, 13 and 55, and the bare ground at 63.
        for (QPoint p : {QPoint(0, 0), QPoint(13, 39), QPoint(55, 20), QPoint(63, 7)})
            EXPECT_EQ(bands.point(p.x(), p.y()), full.point(p.x(), p.y()));

        CanvasWidget widget(nullptr, Rgb(240, 64, 0));
        widget.resize(64, 40);
        // Replaces the widget's canvas with one at the wanted scale, so the test does not depend
        // on the scale of the screen.
        widget.canvas() = Canvas(64, 40, Rgb(240, 64, 0), s);
        for (int i = 0; i < 8; ++i)
            widget.canvas().filledRectangle(i * 7, 40, i * 7 + 6, 0, Rgb(i * 30, 255 - i * 30, 9));
        ASSERT_NE(widget.canvas().repeatedRow(), nullptr);
        // Grabbed while the canvas still holds one row; painting must not need the full surface.
        // The second grab is compared with this one.
        const QImage fromRow = widget.grab().toImage();
        widget.canvas().image();  // a writing look fills the surface in
        EXPECT_EQ(widget.canvas().repeatedRow(), nullptr);
        EXPECT_EQ(widget.grab().toImage(), fromRow) << "the row paints as the full surface does, at scale " << s;

        bands.drawText(3, 3, QStringLiteral("Hi"), Rgb(255, 255, 255));
        full.drawText(3, 3, QStringLiteral("Hi"), Rgb(255, 255, 255));
        EXPECT_EQ(bands.repeatedRow(), nullptr) << "text ends the alike rows";
        EXPECT_TRUE(SamePixels(bands.image(), full.image()));
        bands.clear();
        // Row 0 keeps the background, so the rows are no longer all alike and one row cannot stand
        // for them.
        bands.filledRectangle(0, 1, 63, 39, Rgb(1, 2, 3));  // not the whole height
        EXPECT_EQ(bands.repeatedRow(), nullptr);
    }
}

// Frames of an animation: a widget repaints only where the next picture differs from the last.
TEST(CanvasWidgetRefresh, APictureOfTheSameSizeRepaintsOnlyWhereItDiffers)
{
    PaintRecorder w;
    // Lets the widget take the picture's size, so the last step can change it by giving a wider
    // picture.
    w.setAutoSize(true);
    QImage first = Solid(40, 30, Rgb(9, 9, 9));
    w.setPicture(first);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.painted.isEmpty(); }));  // the first full paint
    w.painted = QRegion();

    // A copy of its own, so the two pictures differ in exactly the two pixels set next.
    QImage second = first.copy();
    second.setPixel(5, 7, qRgb(255, 0, 0));
    second.setPixel(12, 20, qRgb(0, 255, 0));
    w.setPicture(second);
    QCoreApplication::processEvents();
    // The box runs from one changed pixel to the other, 8 columns by 14 rows out of 40 by 30.
    EXPECT_EQ(w.painted.boundingRect(), QRect(QPoint(5, 7), QPoint(12, 20)));
    EXPECT_EQ(w.canvas().point(12, 20), Rgb(0, 255, 0));

    w.painted = QRegion();
    w.setPicture(second);  // the same again: nothing to repaint
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.painted.isEmpty());

    w.setPicture(Solid(50, 30, Rgb(1, 1, 1)));  // another size: all of it
    QCoreApplication::processEvents();
    EXPECT_EQ(w.painted.boundingRect(), w.rect());
}

// A box that keeps its pictures at design size must paint exactly what an enlarged canvas holds:
// each design pixel as a whole block, in every strip and every exposed part.
TEST(CanvasWidgetDesignSize, PaintsPicturesEnlargedBlockForBlock)
{
    QImage picture(40, 70, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(6 * x, 3 * y, (x * 7 + y * 13) % 256));
    for (int s : {1, 2, 3, 4}) {
        CanvasWidget box;
        // Set before the picture is given, so that the picture is taken in at design size from the
        // start.
        box.keepPicturesAtDesignSize();
        box.setAutoSize(true);
        box.setPicture(picture);
        ASSERT_EQ(box.size(), picture.size());
        EXPECT_EQ(box.canvas().scale(), 1);
        // Equal cache keys mean that both images share the same pixel data, so a box like this
        // costs no second copy.
        EXPECT_EQ(box.canvas().image().cacheKey(), picture.cacheKey()) << "shared with the caller, not copied";

        QImage whole(picture.size() * s, QImage::Format_RGB32);
        whole.setDevicePixelRatio(s);
        // Magenta marks what was never painted. Red in the picture goes no higher than 6 * 39 =
        // 234, so no pixel of it can pass for magenta.
        whole.fill(Qt::magenta);
        box.render(&whole);
        EXPECT_TRUE(SamePixels(whole, Enlarged(picture, s))) << "scale " << s;

        // One exposed part at an odd place, as a scrolling strip uncovers it.
        const QRect part(3, 5, 1, 61);
        QImage some(picture.size() * s, QImage::Format_RGB32);
        some.setDevicePixelRatio(s);
        some.fill(Qt::magenta);
        // Only a strip one column wide and 61 rows high is rendered, offset to its own position in
        // the target.
        box.render(&some, part.topLeft(), QRegion(part));  // the part lands where it lies
        const QImage expected = Enlarged(picture, s);
        bool same = true;
        // Walks the image pixels of that strip, whole blocks included: at s = 2 these are rows 10
        // to 131 and columns 6 to 7. The surroundings are left out of the comparison.
        for (int y = part.top() * s; y <= part.bottom() * s + s - 1; ++y)
            for (int x = part.left() * s; x <= part.right() * s + s - 1; ++x)
                same = same && (some.pixel(x, y) & 0xffffff) == (expected.pixel(x, y) & 0xffffff);
        EXPECT_TRUE(same) << "scale " << s;
    }
}

}  // namespace
}  // namespace klunk

namespace klunk {
namespace {

// Texts drawn, each at a place and in a mode, and the lines a screen reader is given for them.
struct DrawnCase {
    const char* name;
    struct Draw {
        int x, y;
        const char* text;
        DrawMode mode = DrawMode::Copy;
    };
    // The order here is the order of drawing, which decides the order of the lines.
    std::vector<Draw> draws;
    QStringList lines;
};

class CanvasTextLines : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(CanvasTextLines, ReadInTheOrderDrawnLeftToRightWithinALine)
{
    Canvas c(200, 200, 0);
    for (const auto& d : GetParam().draws) {
        // The mode is set for each text because it decides whether a repeat in the same place
        // replaces the old text or cancels it.
        c.setDrawMode(d.mode);
        c.drawText(d.x, d.y, QString::fromUtf8(d.text), 0xffffff);
    }
    EXPECT_EQ(c.textLines(), GetParam().lines);
}

// Lines follow the drawing, not the height: "second" at 40 comes before "third" at 20. On one
// height the position across decides, so "Milk" comes before "2.50" though drawn later, and its
// padding shrinks to one blank. The same text inverted twice leaves no pixels, so nothing is read
// either.
INSTANTIATE_TEST_SUITE_P(
    Platform, CanvasTextLines,
    ::testing::Values(DrawnCase{"lines_in_the_order_drawn", {{0, 40, "second"}, {0, 20, "third"}}, {"second", "third"}},
                      DrawnCase{"one_height_one_line_left_to_right",
                                {{100, 10, "2.50"}, {0, 10, "Milk      "}, {0, 30, "Total"}},
                                {"Milk 2.50", "Total"}},
                      DrawnCase{
                          "drawn_again_in_place_stands_for_the_old", {{5, 5, "12:00"}, {5, 5, "12:01"}}, {"12:01"}},
                      DrawnCase{"inverted_again_in_place_is_gone",
                                {{5, 5, "Blink", DrawMode::NotXor}, {5, 5, "Blink", DrawMode::NotXor}},
                                {}},
                      DrawnCase{"blanks_are_not_read", {{0, 0, "   "}, {0, 20, "A"}}, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasText, ClearAndAPictureTakeTheTextAway)
{
    Canvas c(100, 100, 0);
    c.drawText(0, 0, QStringLiteral("Hello"), 0xffffff);
    c.clear();
    EXPECT_TRUE(c.textLines().isEmpty());
    c.drawText(0, 0, QStringLiteral("Hello"), 0xffffff);
    // The picture's pixels are never set, and need not be: the test looks at the remembered text
    // alone.
    c.setPicture(QImage(10, 10, QImage::Format_RGB32));
    EXPECT_TRUE(c.textLines().isEmpty());
}

TEST(CanvasText, ASurfaceNeverClearedKeepsOnlyItsLatestTexts)
{
    Canvas c(100, 100, 0);
    // Each text has its own y, so none replaces another and without a limit there would be 10000
    // lines. Most lie below the 100 rows of the surface and are remembered all the same.
    for (int i = 0; i < 10000; ++i)
        c.drawText(i % 97, i, QString::number(i), 0xffffff);
    const QStringList lines = c.textLines();
    EXPECT_LE(lines.size(), 4096);
    // The limit must drop the oldest texts, never the one just drawn.
    EXPECT_EQ(lines.back(), "9999");
}

}  // namespace
}  // namespace klunk
