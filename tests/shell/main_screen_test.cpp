#include "platform/display_scale.h"
#include "shell/gui/main_screen.h"
#include "stage/gui/intro_screen.h"
#include "tests/shell/shell_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <algorithm>

// Run once per screen (ctest sets the offscreen screen to 640, 800, 1024 and 1920 pixels wide, and
// runs a 1280 × 960 and a 1920 × 1080 screen at twice the size, as the program does there).
namespace klunk::test {
namespace {

class MainScreenTest : public ShellFixture {
protected:
    void buildScreens()
    {
        ShowIntroScreen();
        DrawMainScreen();
    }
    int screenWidth() const { return QGuiApplication::primaryScreen()->geometry().width(); }
};

TEST_F(MainScreenTest, BandsDarkenToBlackRemainder)
{
    buildScreens();
    const Canvas& c = MainForm().canvas();
    const int width = screenWidth();
    const int band = width / 65;
    const int y = c.height() - 1;  // below the panel and the controls
    for (int k = 0; k < 64; ++k) {
        const int i = 64 - k;
        EXPECT_EQ(c.point(k * band, y), Rgb(3 * i, i, 0)) << "band " << k;
        EXPECT_EQ(c.point(k * band + band - 1, y), Rgb(3 * i, i, 0)) << "band " << k;
    }
    EXPECT_EQ(c.point(64 * band, y), colours::Black);
    EXPECT_EQ(c.point(width - 1, y), colours::Black);
    EXPECT_EQ(c.point(64 * band - 1, y), Rgb(3, 1, 0));
    EXPECT_EQ(c.foreColor(), colours::Black);  // the colour the first save chooser writes in
}

TEST_F(MainScreenTest, BlackBeginsWhereTheWidthSays)
{
    const int width = screenWidth();
    const std::map<int, int> blackFrom{{640, 576}, {800, 768}, {960, 896}, {1024, 960}, {1920, 1856}};
    if (!blackFrom.count(width))
        GTEST_SKIP();
    buildScreens();
    const Canvas& c = MainForm().canvas();
    EXPECT_EQ(c.point(blackFrom.at(width), c.height() - 1), colours::Black);
    EXPECT_NE(c.point(blackFrom.at(width) - 1, c.height() - 1), colours::Black);
}

TEST_F(MainScreenTest, PanelCornersShowBandsAndEdgesHaveTheirColours)
{
    buildScreens();
    const Canvas& form = MainForm().canvas();
    const Canvas& panel = MainForm().Picture1->canvas();
    // In the window: the panel stands centred on a screen larger than the design.
    const QPoint o = MainForm().Picture1->mapTo(&MainForm(), QPoint(0, 0));
    for (QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 299), QPoint(399, 299), QPoint(3, 2), QPoint(396, 297)})
        EXPECT_EQ(panel.point(p.x(), p.y()), form.point(o.x() + p.x(), o.y() + p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(panel.point(200, 0), colours::Highlight);
    EXPECT_EQ(panel.point(0, 150), colours::Highlight);
    EXPECT_EQ(panel.point(200, 299), colours::Black);
    EXPECT_EQ(panel.point(399, 150), colours::Black);
    EXPECT_EQ(panel.point(390, 100), colours::OrangeRed);
    EXPECT_EQ(panel.point(30, 30), colours::OrangeRed);
    EXPECT_EQ(MainForm().Picture2->mapTo(&MainForm(), QPoint(0, 0)), o + QPoint(252, 152));
}

TEST_F(MainScreenTest, IntroScalesWithScreenWidth)
{
    ShowIntroScreen();
    const int width = screenWidth();
    const double r = width / 800.0;
    Form2& f2 = SecondForm();
    EXPECT_DOUBLE_EQ(f2.designFontSize, 9.0);
    EXPECT_NEAR(f2.canvas().font().pointSizeF(), 36 * r, 0.01);
    EXPECT_NEAR(f2.Text1->font().pointSizeF(), 36 * r, 0.01);
    EXPECT_EQ(f2.Text1->pos(), QPoint(RoundPixel(50 / r), RoundPixel(50 / r)));
    EXPECT_EQ(f2.Image1->geometry(), QRect(RoundPixel(width / 4.0), RoundPixel(f2.height() / 4.0),
                                           RoundPixel(width / 2.0), RoundPixel(width / 2.0)));
    EXPECT_EQ(f2.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(f2.isVisible());
    EXPECT_FALSE(MainForm().isVisible());
}

// Read back in device pixels: every logical pixel is a block of s × s, in the memory images and
// on the painted window alike.
TEST_F(MainScreenTest, DrawnInWholeBlocksAtTheDisplayScale)
{
    const int s = DisplayScale();
    EXPECT_EQ(s, std::max(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR")));
    buildScreens();
    Form1& f = MainForm();
    const Canvas& c = f.canvas();
    EXPECT_EQ(c.scale(), s);
    EXPECT_EQ(QSize(c.width(), c.height()), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(c.image().size(), QSize(c.width(), c.height()) * s);

    f.showCovering();
    const QImage shown = f.grab().toImage();
    ASSERT_EQ(shown.size(), c.image().size());
    auto expectBlock = [s](const QImage& img, QPoint logical, uint32_t colour, const char* what) {
        for (QPoint d : {QPoint(0, 0), QPoint(s - 1, 0), QPoint(0, s - 1), QPoint(s - 1, s - 1)})
            EXPECT_EQ(FromQRgb(img.pixel(logical * s + d)), colour)
                << what << " at " << logical.x() << "," << logical.y() << " +" << d.x() << "," << d.y();
    };

    const int band = c.width() / 65;
    const int y = c.height() - 1;
    for (int k : {0, 1, 31, 63}) {
        const uint32_t colour = Rgb(3 * (64 - k), 64 - k, 0);
        for (const QImage* img : {&c.image(), &shown}) {
            expectBlock(*img, QPoint(k * band, y), colour, "band start");
            expectBlock(*img, QPoint(k * band + band - 1, y), colour, "band end");
        }
    }
    expectBlock(shown, QPoint(64 * band, y), colours::Black, "black remainder");

    // The panel's corners show the bands beneath, its edges their own colours.
    const QPoint o = f.Picture1->mapTo(&f, QPoint(0, 0));
    const Canvas& panel = f.Picture1->canvas();
    for (QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 299), QPoint(399, 299), QPoint(5, 3)}) {
        expectBlock(panel.image(), p, c.point(o.x() + p.x(), o.y() + p.y()), "panel corner");
        expectBlock(shown, o + p, c.point(o.x() + p.x(), o.y() + p.y()), "shown corner");
    }
    expectBlock(shown, o + QPoint(200, 0), colours::Highlight, "top edge");
    expectBlock(shown, o + QPoint(399, 150), colours::Black, "right edge");
    expectBlock(shown, o + QPoint(390, 100), colours::OrangeRed, "panel fill");
}

TEST(IntroScale, ByWidth)
{
    EXPECT_DOUBLE_EQ(IntroScale(800), 1.0);
    EXPECT_DOUBLE_EQ(IntroScale(640), 0.8);
    EXPECT_DOUBLE_EQ(IntroScale(1024), 1.28);
    EXPECT_NEAR(36 * IntroScale(1024), 46.08, 1e-9);
    EXPECT_NEAR(50 / IntroScale(1024), 39.06, 0.01);
}

TEST_F(MainScreenTest, StatusAndEntryBoxesEndBelowEachOther)
{
    buildScreens();
    const Form1& f = MainForm();
    EXPECT_EQ(f.Text2->geometry().topLeft(), QPoint(300, 400));
    EXPECT_EQ(f.Text2->width(), 300);
    EXPECT_EQ(f.Text1->width(), 300);
    EXPECT_EQ(f.Text1->geometry().topLeft(), QPoint(300, 400 + f.Text2->height()));
    EXPECT_FALSE(SecondForm().Text1->isVisible());
}

TEST_F(MainScreenTest, ButtonsEnabledOnlyAtTheEnd)
{
    buildScreens();
    Form1& f = MainForm();
    for (CanvasWidget* b : f.pictureButtons())
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.off->isChecked());
    EnableControls();
    for (CanvasWidget* b : f.pictureButtons())
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(f.AniPushButton2->isEnabled());
}

// The option circle of a sound switch button as it is painted: the box around its dark ring, and whether its middle
// is dark (the dot of the selected button).
struct OptionCircle {
    QRect ring;
    int darkest = 255;
    bool dot = false;
};

OptionCircle LookAtCircle(QRadioButton* button)
{
    // Enlarged windows grab in device pixels: look at them in logical pixels, one sample each.
    const QImage image = button->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .scaled(button->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (qEnvironmentVariableIsSet("KLUNK_TEST_SAVE_PICTURES"))
        image.save(QStringLiteral("/tmp/klunk-option-%1.png").arg(button->text()));
    OptionCircle circle;
    // The circle stands left of the caption, in the first 16 pixels.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < std::min(16, image.width()); ++x) {
            const int grey = qGray(image.pixel(x, y));
            if (grey < 100) {
                circle.ring |= QRect(x, y, 1, 1);
                circle.darkest = std::min(circle.darkest, grey);
            }
        }
    }
    const QPoint middle = circle.ring.center();
    circle.dot = qGray(image.pixel(middle)) < 100;
    return circle;
}

TEST_F(MainScreenTest, SoundSwitchCirclesAreWholeAndClear)
{
    buildScreens();
    Form1& f = MainForm();
    EXPECT_EQ(f.Sndon->height(), 13) << "the design height";
    for (QRadioButton* button : {f.Sndon, f.off}) {
        const OptionCircle circle = LookAtCircle(button);
        ASSERT_FALSE(circle.ring.isEmpty()) << button->text().toStdString();
        EXPECT_GE(circle.ring.top(), 0);
        EXPECT_LE(circle.ring.bottom(), 12);
        EXPECT_GE(circle.ring.height(), 9) << "big enough to see and hit";
        EXPECT_LE(std::abs(circle.ring.width() - circle.ring.height()), 1) << "round, not cut off at top or bottom";
        EXPECT_LT(circle.darkest, 60) << "a dark ring that stands out on the orange";
        EXPECT_EQ(circle.dot, button->isChecked()) << button->text().toStdString();
    }
    // A click on the caption selects the button, as on the design's option buttons.
    QTest::mouseClick(f.Sndon, Qt::LeftButton, {}, QPoint(f.Sndon->width() - 8, 6));
    EXPECT_TRUE(f.Sndon->isChecked());
    EXPECT_FALSE(f.off->isChecked());
    EXPECT_TRUE(LookAtCircle(f.Sndon).dot);
}

// The progress line shows every figure from 0 to 100 in turn, but repaints at most once a display
// frame (1/60 s): at large sizes its letters cost more to draw than the whole wake-up.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(MainScreenTest, ProgressLineCountsEveryFigureButRepaintsAtMostOnceAFrame)
{
    ShowIntroScreen();
    ShowControls();
    PaintBackground();
    QLineEdit* line = SecondForm().Text1;
    QStringList shown;
    QObject::connect(line, &QLineEdit::textChanged, [&](const QString& text) { shown << text; });
    PaintCounter counter;
    line->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    WakeUp();
    const qint64 elapsed = clock.elapsed();
    line->removeEventFilter(&counter);

    ASSERT_EQ(shown.size(), 101);
    for (int p = 0; p <= 100; ++p)
        EXPECT_EQ(shown[p], QString("Waking The Klunk! %1%").arg(p));
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(line->updatesEnabled());
    EXPECT_GE(counter.paints, 1);
    EXPECT_LE(counter.paints, elapsed / 16 + 2) << "over " << elapsed << " ms";
}

}  // namespace
}  // namespace klunk::test
