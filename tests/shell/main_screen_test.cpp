#include "shell/gui/main_screen.h"
#include "tests/shell/shell_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

// Run once per screen size (ctest sets the offscreen screen to 640, 800 and 1024 pixels wide).
namespace klunk::test {
namespace {

class MainScreenTest : public ShellFixture {
protected:
    void buildScreens()
    {
        ShowIntroScreen();
        ShowControls();
        PaintBackground();
        WakeUp();
        DrawTitlePanel();
        DrawTitleText();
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
    const std::map<int, int> blackFrom{{640, 576}, {800, 768}, {1024, 960}};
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
    const QPoint o = MainForm().Picture1->pos();
    for (QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 299), QPoint(399, 299), QPoint(3, 2), QPoint(396, 297)})
        EXPECT_EQ(panel.point(p.x(), p.y()), form.point(o.x() + p.x(), o.y() + p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(panel.point(200, 0), colours::Highlight);
    EXPECT_EQ(panel.point(0, 150), colours::Highlight);
    EXPECT_EQ(panel.point(200, 299), colours::Black);
    EXPECT_EQ(panel.point(399, 150), colours::Black);
    EXPECT_EQ(panel.point(390, 100), colours::OrangeRed);
    EXPECT_EQ(panel.point(30, 30), colours::OrangeRed);
    EXPECT_EQ(MainForm().Picture2->pos(), o + QPoint(252, 152));
}

TEST_F(MainScreenTest, IntroScalesWithScreenWidth)
{
    ShowIntroScreen();
    const int width = screenWidth();
    const double r = width / 800.0;
    Form2& f2 = SecondForm();
    EXPECT_DOUBLE_EQ(G().BaseFontSize, 9.0);
    EXPECT_NEAR(f2.canvas().font().pointSizeF(), 36 * r, 0.01);
    EXPECT_NEAR(f2.Text1->font().pointSizeF(), 36 * r, 0.01);
    EXPECT_EQ(f2.Text1->pos(), QPoint(RoundPixel(50 / r), RoundPixel(50 / r)));
    EXPECT_EQ(f2.Image1->geometry(), QRect(RoundPixel(width / 4.0), RoundPixel(f2.height() / 4.0),
                                           RoundPixel(width / 2.0), RoundPixel(width / 2.0)));
    EXPECT_EQ(f2.cursor().shape(), Qt::WaitCursor);
    EXPECT_TRUE(f2.isVisible());
    EXPECT_FALSE(MainForm().isVisible());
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

TEST_F(MainScreenTest, ProgressLineLooksAsTheLineEditWouldDrawIt)
{
    ShowIntroScreen();
    ShowControls();
    PaintBackground();
    // Mid-way through WakeUp: the line as shown, and a plain line edit with the same text.
    QImage shown;
    QImage plain;
    QString text;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        TextBox* line = SecondForm().Text1;
        if (!shown.isNull() || !line->text().endsWith(" 37%"))
            return;
        text = line->text();
        shown = line->grab().toImage();
        TextBox twin(nullptr);
        twin.setFont(line->font());
        twin.setPalette(line->palette());
        twin.setAutoFillBackground(true);
        twin.setEnabled(false);
        twin.resize(line->size());
        twin.setText(text);
        plain = twin.grab().toImage();
    });
    probe.start(0);
    WakeUp();
    ASSERT_FALSE(shown.isNull()) << "the line never read 37%";
    EXPECT_EQ(text, "Waking The Klunk! 37%");
    ASSERT_EQ(shown.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(differing, 0) << "of " << shown.width() * shown.height() << " pixels";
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

}  // namespace
}  // namespace klunk::test
