// Every bitmap loads from the resources by name with its size and colour depth, and the pictures that
// belong together (brumb/brumbtoo, the airship and its mask) match pixel for pixel.

#include "resources/airship_art.h"
#include "resources/bitmaps.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <queue>
#include <string>
#include <vector>

namespace {

struct BitmapCase {
    const char* name;
    int width;
    int height;
    int bits;  // bits per pixel in the file: 4 for 16 colours, 8 for 256 colours, 24
};

const BitmapCase kBitmaps[] = {
    {"feeshie3", 4980, 100, 4}, {"cycle00", 83, 100, 24},   {"cycle01", 83, 100, 24},    {"cycle02", 83, 100, 24},
    {"cycle03", 83, 100, 24},   {"face00", 83, 100, 24},    {"face01", 83, 100, 24},     {"face02", 83, 100, 24},
    {"face03", 83, 100, 24},    {"face04", 83, 100, 24},    {"face05", 83, 100, 24},     {"brumb", 83, 100, 24},
    {"brumbtoo", 83, 100, 24},  {"long1", 1280, 240, 8},    {"twisky1", 1280, 240, 8},   {"nisky1", 1280, 240, 8},
    {"tikkr1", 100, 100, 4},    {"tikkr2", 100, 100, 24},   {"orbilogo", 150, 150, 8},   {"fibear3", 460, 346, 8},
    {"ralphbb3", 484, 325, 8},  {"squish", 404, 404, 8},    {"klunkicon", 256, 256, 24}, {"buttonbar", 295, 41, 24},
    {"btnnew", 32, 32, 24},     {"btnexplist", 32, 32, 24}, {"btnaddexp", 32, 32, 24},   {"btnchange", 32, 32, 24},
    {"btnremove", 32, 32, 24},  {"btnsave", 32, 32, 24},    {"btnlist", 32, 32, 24},     {"btnprint", 32, 32, 24},
    {"btngraph", 32, 32, 24},   {"calc", 69, 37, 24},       {"aniabout0", 64, 32, 24},   {"aniabout1", 64, 32, 24},
    {"aniabout2", 64, 32, 24},  {"aniabout3", 64, 32, 24},  {"anishow0", 64, 32, 24},    {"anishow1", 64, 32, 24},
    {"anishow2", 64, 32, 24},   {"anishow3", 64, 32, 24},   {"anifiles0", 64, 32, 24},   {"anifiles1", 64, 32, 24},
    {"anifiles2", 64, 32, 24},  {"anifiles3", 64, 32, 24},
};

QImage load(const char* name)
{
    return QImage(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)));
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

class BitmapTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapTest, FileHeaderHasSizeAndDepth)
{
    const BitmapCase& c = GetParam();
    QFile file(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(c.name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "resource missing: " << c.name;
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), c.width);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), c.height);  // positive: stored bottom-up
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), c.bits);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 30), 0u);  // uncompressed
}

TEST_P(BitmapTest, LoadsWithSizeAndColourDepth)
{
    const BitmapCase& c = GetParam();
    const QImage image = load(c.name);
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    if (c.bits == 24) {
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
    } else {
        // Qt reads 4-bit and 8-bit files alike as Indexed8 with the file's own colour table.
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        if (c.bits == 4) {
            EXPECT_GE(image.colorCount(), 2);
            EXPECT_LE(image.colorCount(), 16);
        } else {
            EXPECT_GT(image.colorCount(), 16);
            EXPECT_LE(image.colorCount(), 256);
        }
    }
    // A picture, not a flat fill (the mask uses exactly two colours).
    EXPECT_GE(distinctColours(image), std::string(c.name) == "tikkr1" ? 2 : 8) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Resources, BitmapTest, ::testing::ValuesIn(kBitmaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapNames, ListEveryBitmapAndOnlyThose)
{
    QStringList expected;
    for (const BitmapCase& c : kBitmaps)
        expected << c.name;
    QStringList names = klunk::BitmapNames();
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST(BitmapNames, MatchWithoutRegardToCase)
{
    EXPECT_EQ(klunk::BitmapPath("FiBear3"), ":/bitmaps/fibear3.bmp");
    EXPECT_EQ(QImage(klunk::BitmapPath("BRUMB")), load("brumb"));
    EXPECT_TRUE(klunk::BitmapPath("fenwix").isEmpty());
    EXPECT_TRUE(klunk::BitmapPath("nosuchbear").isEmpty());
}

TEST(Brumbtoo, IsBrumbTurnedUpsideDown)
{
    const QImage brumb = load("brumb");
    const QImage too = load("brumbtoo");
    ASSERT_EQ(brumb.size(), too.size());
    const int w = brumb.width(), h = brumb.height();
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mismatches += too.pixel(x, y) != brumb.pixel(w - 1 - x, h - 1 - y);
    EXPECT_EQ(mismatches, 0);
    EXPECT_NE(brumb, too);
}

// The airship is drawn by ANDing the mask onto the sky and ORing the ship over it. For the sky to show
// exactly around the ship: every pixel not black in the ship is black in the mask, and every pixel black
// in the ship is white in the mask, except the time panel (black in both, it belongs to the ship) and the
// gondola windows (white in the mask and lit in the ship, framed all round by the ship).
class AirshipMask : public ::testing::Test {
protected:
    void SetUp() override
    {
        mask = load("tikkr1");
        ship = load("tikkr2");
        ASSERT_EQ(mask.size(), QSize(100, 100));
        ASSERT_EQ(ship.size(), QSize(100, 100));
    }
    bool maskBlack(int x, int y) const { return (mask.pixel(x, y) & 0xFFFFFF) == 0; }
    bool shipBlack(int x, int y) const { return (ship.pixel(x, y) & 0xFFFFFF) == 0; }
    bool inPanel(int x, int y) const { return klunk::kAirshipTimePanel.contains(x, y); }
    bool isWindow(int x, int y) const { return !maskBlack(x, y) && !shipBlack(x, y); }
    QImage mask, ship;
};

TEST_F(AirshipMask, MaskIsPureBlackAndWhite)
{
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb m = mask.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << "at " << x << "," << y;
        }
}

TEST_F(AirshipMask, BlackInMaskExactlyWhereTheShipIsNotBlack)
{
    int shipPixels = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (inPanel(x, y) || isWindow(x, y))
                continue;
            EXPECT_EQ(maskBlack(x, y), !shipBlack(x, y)) << "at " << x << "," << y;
            shipPixels += maskBlack(x, y);
        }
    EXPECT_GT(shipPixels, 2500);  // a real airship, not a speck
}

TEST_F(AirshipMask, TimePanelIsBlackInBothAndLiesOnTheShip)
{
    const klunk::ArtRect p = klunk::kAirshipTimePanel;
    EXPECT_TRUE(p.contains(23, 38));  // where the time is printed
    for (int y = p.y - 1; y <= p.y + p.height; ++y)
        for (int x = p.x - 1; x <= p.x + p.width; ++x) {
            EXPECT_TRUE(maskBlack(x, y)) << "at " << x << "," << y;
            if (inPanel(x, y))
                EXPECT_TRUE(shipBlack(x, y)) << "at " << x << "," << y;
            else
                EXPECT_FALSE(shipBlack(x, y)) << "panel not framed by the ship at " << x << "," << y;
        }
}

TEST_F(AirshipMask, ThreeWindowsFramedByTheShip)
{
    std::vector<bool> seen(100 * 100, false);
    auto visit = [&seen](int x, int y) {
        const bool first = !seen[std::size_t(y * 100 + x)];
        seen[std::size_t(y * 100 + x)] = true;
        return first;
    };
    int windows = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (!isWindow(x, y) || !visit(x, y))
                continue;
            ++windows;
            std::queue<QPoint> todo;
            todo.push({x, y});
            while (!todo.empty()) {
                const QPoint q = todo.front();
                todo.pop();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    ASSERT_TRUE(n.x() >= 0 && n.x() < 100 && n.y() >= 0 && n.y() < 100) << "window at the edge";
                    if (isWindow(n.x(), n.y())) {
                        if (visit(n.x(), n.y()))
                            todo.push(n);
                    } else {
                        EXPECT_TRUE(maskBlack(n.x(), n.y())) << "window open to the sky at " << n.x() << "," << n.y();
                    }
                }
            }
        }
    EXPECT_EQ(windows, klunk::kAirshipWindowCount);
}

TEST_F(AirshipMask, BlinkingLightsTouchTheShip)
{
    // The lights are circles of radius 2 drawn at these points: under the gondola, on the tail fin's tip
    // and on the nose. Each must touch the ship, or it would blink in mid-air.
    for (const QPoint light : {QPoint(44, 81), QPoint(2, 9), QPoint(98, 48)}) {
        bool touches = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = light.x() + dx, y = light.y() + dy;
                touches =
                    touches || (dx * dx + dy * dy <= 4 && x >= 0 && x < 100 && y >= 0 && y < 100 && maskBlack(x, y));
            }
        EXPECT_TRUE(touches) << light.x() << "," << light.y();
    }
}

}  // namespace
