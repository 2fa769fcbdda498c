// The About screen on a 640 × 480 screen, read back from the second window's pixels; and the end of
// the program after it, with and without unsaved changes.

#include "budgetfiles/gui/load_budget.h"
#include "platform/bitmaps.h"
#include "platform/events.h"
#include "reports/gui/listing.h"
#include "shell/about_layout.h"
#include "shell/gui/about_screen.h"
#include "shell/gui/main_screen.h"
#include "shell/gui/startup.h"
#include "stage/gui/intro_screen.h"
#include "stage/gui/second_window.h"
#include "tests/shell/shell_fixture.h"

#include "platform/access.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace klunk::test {
namespace {

using namespace std::chrono_literals;

// The logo's holder: 150 pixels inside a sunken border of 2 on every side.
constexpr int kPitch = 154;

class AboutScreen : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(SecondForm().width(), 640) << "run with a 640 x 480 screen";
        WireMainWindow();
        G().HomePath = homePath();
        ShowIntroScreen();
        MainForm().showCovering();
        m_logo = LoadBitmap("orbilogo", QSize(150, 150)).convertToFormat(QImage::Format_RGB32);
    }
    // Shows the screen with no pause; true when the program ended after it.
    bool showAbout()
    {
        try {
            ShowAboutScreen(0ms);
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
    // What the tiling alone leaves at (x, y): a logo pixel, or black between the logos.
    uint32_t tiled(int x, int y) const
    {
        const int tx = x % kPitch;
        const int ty = y % kPitch;
        if (tx >= 150 || ty >= 150)
            return colours::Black;
        return FromQRgb(m_logo.pixel(tx, ty));
    }
    struct Band {
        int pixels = 0;   // written in exactly `colour`
        int foreign = 0;  // written in another line's colour
        int left = 1 << 20;
        int right = -1;
        int top = 1 << 20;
        int bottom = -1;
    };
    // The text written between rows top and bottom (exclusive): everything that differs from the tiles.
    Band band(int top, int bottom, uint32_t colour) const
    {
        const Canvas& c = SecondForm().canvas();
        Band b;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint32_t p = c.point(x, y);
                if (p == tiled(x, y))
                    continue;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                if (p == colour)
                    ++b.pixels;
                else if (p == 65535u || p == 33023u || p == 16755370u)
                    ++b.foreign;
            }
        return b;
    }
    static int LineHeight(double points)
    {
        QFont f = SecondForm().canvas().font();
        f.setPointSizeF(points);
        return QFontMetrics(f).height();
    }

    QImage m_logo;
};

TEST_F(AboutScreen, LinesInTheirColoursCentredOverTheTiledLogo)
{
    const double titleSize = SecondForm().canvas().font().pointSizeF();
    ASSERT_DOUBLE_EQ(titleSize, 36 * 0.8);  // the intro's size is still the window's
    EXPECT_TRUE(showAbout());               // nothing unsaved: it ends, without a question
    EXPECT_TRUE(services.messages.asked.empty());
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file, "ding.wav");
    EXPECT_FALSE(services.sound.played[0].looped);
    EXPECT_TRUE(SecondForm().isVisible());
    EXPECT_FALSE(SecondForm().File1->isVisible());
    EXPECT_FALSE(SecondForm().Image1->isVisible());

    const int big = LineHeight(titleSize);
    const int small = LineHeight(10);
    int top = kAboutTop;
    for (std::size_t i = 0; i < AboutLines().size(); ++i) {
        const int height = i < 2 ? big : small;
        const Band b = band(top, top + height, AboutLines()[i].colour);
        EXPECT_GT(b.pixels, 20) << "line " << i + 1;
        EXPECT_EQ(b.foreign, 0) << "line " << i + 1;
        // Centred: the ink sits evenly about the middle (glyph edges allow a few pixels).
        EXPECT_NEAR((b.left + b.right) / 2.0, 320, 4) << "line " << i + 1;
        top += height;
    }
    // Below the last line the tiles are untouched.
    EXPECT_EQ(band(top, 480, 0).right, -1);
}

TEST_F(AboutScreen, TheLogoIsTiledAtTheHolderPitchFromTheCorner)
{
    showAbout();
    const Canvas& c = SecondForm().canvas();
    for (const QPoint corner : {QPoint(0, 308), QPoint(154, 308), QPoint(462, 462), QPoint(616, 462)})
        for (const QPoint d : {QPoint(0, 0), QPoint(7, 3), QPoint(23, 14), QPoint(17, 17)})
            EXPECT_EQ(c.point(corner.x() + d.x(), corner.y() + d.y()), FromQRgb(m_logo.pixel(d)))
                << corner.x() << "," << corner.y() << " + " << d.x() << "," << d.y();
    EXPECT_EQ(c.point(75, 380), FromQRgb(m_logo.pixel(75, 72)));
    for (int x = 150; x < 154; ++x)
        EXPECT_EQ(c.point(x, 400), colours::Black);
    for (int y = 458; y < 462; ++y)
        EXPECT_EQ(c.point(30, y), colours::Black);
}

TEST_F(AboutScreen, TitleLinesShrinkToTheBaseSizeOnceTheListingHasRun)
{
    showAbout();
    const Band before = band(kAboutTop, kAboutTop + LineHeight(36 * 0.8), 65535u);

    LoadBudget("fenwix.dat");
    ShowLedger();  // one page: it returns at once, with the window at its design size
    ASSERT_DOUBLE_EQ(SecondForm().canvas().font().pointSizeF(), SecondForm().designFontSize);
    showAbout();
    const int base = LineHeight(SecondForm().designFontSize);
    const Band after = band(kAboutTop, kAboutTop + base, 65535u);
    EXPECT_GT(after.pixels, 10);
    EXPECT_LT(after.bottom - after.top, before.bottom - before.top - 8);
    // The orange lines follow straight below the two small title lines.
    const Band third = band(kAboutTop + 2 * base, kAboutTop + 2 * base + LineHeight(10), 33023u);
    EXPECT_GT(third.pixels, 20);
    EXPECT_EQ(third.foreign, 0);
}

TEST_F(AboutScreen, UnsavedChangesYesEndsAndLeavesTheFileAsItWas)
{
    QFile file(home.filePath("fenwix.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    G().UnsavedChanges = true;
    services.messages.answers = {Answer::Yes};
    EXPECT_TRUE(showAbout());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].text,
              "Your budget has changes that are not saved. End KLUNK without saving them?");
    EXPECT_EQ(services.messages.asked[0].defaultButton, Answer::No);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"fenwix.dat"});
}

TEST_F(AboutScreen, UnsavedChangesNoGoesBackToTheMainScreen)
{
    G().UnsavedChanges = true;
    SetItemRow(G().ledger.Items[2], 'i', "Wages", "100");
    const Ledger ledger = G().ledger;
    // A click and a key on the About screen while it shows: neither may do anything.
    Form2& f2 = SecondForm();
    const long keys = Form2ActionsTold();
    QCoreApplication::postEvent(&f2, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::postEvent(&f2, new QMouseEvent(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300),
                                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&f2, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(300, 300), QPointF(300, 300),
                                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    services.messages.answers = {Answer::No};
    EXPECT_FALSE(showAbout());
    QCoreApplication::processEvents();

    EXPECT_EQ(Form2ActionsTold(), keys);
    EXPECT_EQ(services.sound.played.size(), 1u);  // the About ding only, no ding of a click
    EXPECT_FALSE(f2.isVisible());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(G().UnsavedChanges);
    EXPECT_EQ(G().ledger.Items, ledger.Items);
    // The window keeps the size the next About screen or listing expects.
    EXPECT_DOUBLE_EQ(f2.canvas().font().pointSizeF(), 36 * 0.8);
    EXPECT_FALSE(HandlerWaiting());
}

TEST_F(AboutScreen, TheButtonBlinksThenEndsAfterThePause)
{
    EXPECT_THROW(AboutClickPausing(0ms), ProgramEnded);
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file, "ding.wav");
}

TEST_F(AboutScreen, TheButtonStartsNothingInsideAnotherWait)
{
    WaitingHandler waiting;
    EXPECT_NO_THROW(AboutClickPausing(0ms));
    EXPECT_TRUE(services.sound.played.empty());
    EXPECT_FALSE(SecondForm().canvas().point(320, 120) == 65535u);
}

TEST_F(AboutScreen, ItsTextIsReadDuringThePauseWhichAnswersEventsButNoKey)
{
    // A screen reader's question comes as an event during the pause: here a timer asks, and a key comes too.
    QStringList readDuring;
    bool keyReached = false;
    MainForm().handlers().key = [&keyReached](QKeyEvent*) { keyReached = true; };
    QTimer::singleShot(50, [&readDuring] {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&SecondForm());
        if (a && a->textInterface())
            readDuring = a->textInterface()->text(0, -1).split('\n');
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(&MainForm(), &press);
    });
    EXPECT_THROW(ShowAboutScreen(300ms), ProgramEnded);
    QStringList wanted;
    for (const AboutLine& line : AboutLines())
        if (!QString::fromLatin1(line.text.data(), qsizetype(line.text.size())).trimmed().isEmpty())
            wanted << QString::fromLatin1(line.text.data(), qsizetype(line.text.size())).simplified();
    EXPECT_EQ(readDuring, wanted);
    EXPECT_FALSE(keyReached) << "keys during the pause are eaten";
    EXPECT_TRUE(LastAnnounced().startsWith(wanted.front())) << LastAnnounced().toStdString();
}

}  // namespace
}  // namespace klunk::test
