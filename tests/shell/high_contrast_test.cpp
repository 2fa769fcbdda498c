// The high-contrast look, measured as WCAG measures it: each text's own colour against the pixels right under
// its letters, on every screen drawn offscreen. What lies under the letters is read from the picture just before
// they go down, and the letters from the finished screen, not from what the drawing code meant.
#include "budgetfiles/gui/month_chooser.h"
#include "colours/contrast.h"
#include "pictures/gui/file_browser.h"
#include "pictures/gui/form2_events.h"
#include "pictures/gui/slideshow.h"
#include "platform/access.h"
#include "platform/high_contrast.h"
#include "reports/gui/graph.h"
#include "reports/gui/listing.h"
#include "reports/gui/year_view.h"
#include "reports/listing_layout.h"
#include "shell/gui/about_screen.h"
#include "shell/gui/main_screen.h"
#include "stage/gui/intro_screen.h"
#include "tests/reports/report_test_ledgers.h"
#include "tests/shell/shell_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace klunk::test {
namespace {

struct DrawnText {
    const Canvas* canvas;
    QRect box;
    uint32_t colour;
    QImage under;  // the box as it was just before the letters went down
};

class HighContrastScreens : public ShellFixture {
protected:
    virtual bool highContrast() const { return true; }
    void SetUp() override
    {
        SetHighContrast(highContrast());
        ShellFixture::SetUp();
        WireSecondWindow();
        G().HomePath = homePath();
        Canvas::setTextDrawnHook([this](const Canvas& c, const QRect& box, uint32_t colour) {
            drawn.push_back({&c, box, colour, c.logicalImage().copy(box)});
        });
    }
    void TearDown() override
    {
        Canvas::setTextDrawnHook(nullptr);
        DestroyGraphWindow();
        ShellFixture::TearDown();
        SetHighContrast(false);
    }

    static void mainScreen() { DrawMainScreen(); }

    // The worst ratio found (21 when nothing was measured), with the text it was found in.
    struct Worst {
        double ratio = 21;
        int measured = 0;  // texts with letter pixels still showing at the end, and text widgets
        QString where;
    };
    // Draws the screen; gives the worst ratio of a text's colour against the pixels under its letters (the
    // texts drawn in `only`, when given), and of every text widget shown against its background.
    Worst measure(const std::function<void()>& draw, std::optional<uint32_t> only = std::nullopt)
    {
        drawn.clear();
        draw();
        return measureDrawn(only);
    }

    Worst measureDrawn(std::optional<uint32_t> only)
    {
        Worst worst;
        std::map<const Canvas*, QImage> finished;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const DrawnText& t = drawn[i];
            if (only && t.colour != *only)
                continue;
            // A pixel of a later text in the same colour is that text's letter, measured with it.
            auto laterText = [&](const QPoint& at) {
                for (std::size_t j = i + 1; j < drawn.size(); ++j)
                    if (drawn[j].canvas == t.canvas && drawn[j].colour == t.colour && drawn[j].box.contains(at))
                        return true;
                return false;
            };
            if (!finished.count(t.canvas))
                finished[t.canvas] = t.canvas->logicalImage();
            const QImage& now = finished[t.canvas];
            bool any = false;
            for (int y = 0; y < t.under.height(); ++y)
                for (int x = 0; x < t.under.width(); ++x) {
                    const QPoint at = t.box.topLeft() + QPoint(x, y);
                    if (!now.rect().contains(at) || FromQRgb(now.pixel(at)) != t.colour || laterText(at))
                        continue;
                    const uint32_t behind = FromQRgb(t.under.pixel(x, y));
                    if (behind == t.colour)
                        continue;  // the background itself: no letter here
                    any = true;
                    if (const double r = ContrastRatio(t.colour, behind); r < worst.ratio) {
                        worst.ratio = r;
                        worst.where = QStringLiteral("text at %1,%2 in %3 over %4 (letter pixel %5,%6)")
                                          .arg(t.box.x())
                                          .arg(t.box.y())
                                          .arg(t.colour, 6, 16, QChar('0'))
                                          .arg(behind, 6, 16, QChar('0'))
                                          .arg(at.x())
                                          .arg(at.y());
                    }
                }
            worst.measured += any ? 1 : 0;
        }
        if (!only)
            measureWidgets(worst);
        return worst;
    }

    // The text widgets on the screen now (boxes, labels, buttons, lists, a message box's parts) draw in their
    // palette's colours: its text against its background, and a list's chosen row.
    static void measureWidgets(Worst& worst)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisible())
                    continue;
                std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>> pairs;
                if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w))
                    pairs = {{QPalette::Text, QPalette::Base}};
                else if (qobject_cast<QAbstractItemView*>(w))
                    pairs = {{QPalette::Text, QPalette::Base}, {QPalette::HighlightedText, QPalette::Highlight}};
                else if (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty())
                    pairs = {{QPalette::WindowText, QPalette::Window}};
                else if (qobject_cast<QRadioButton*>(w) && w->isEnabled())
                    pairs = {{QPalette::WindowText, QPalette::Window}};
                else if (qobject_cast<QPushButton*>(w) && w->isEnabled())
                    pairs = {{QPalette::ButtonText, QPalette::Button}};
                for (const auto& [text, back] : pairs) {
                    const QPalette& pal = w->palette();
                    const double r = ContrastRatio(FromQColor(pal.color(text)), FromQColor(pal.color(back)));
                    ++worst.measured;
                    if (r < worst.ratio) {
                        worst.ratio = r;
                        const QString name = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
                        worst.where = QStringLiteral("%1 \"%2\": %3 over %4")
                                          .arg(QString::fromLatin1(w->metaObject()->className()), name,
                                               pal.color(text).name(), pal.color(back).name());
                    }
                }
            }
        }
    }

    std::vector<DrawnText> drawn;
};

struct ScreenCase {
    const char* name;
    std::function<void()> draw;
    // The screen is measured while it waits for the person's key (a page of the year view), which then comes.
    bool waitsForKey = false;
};

class EveryScreen : public HighContrastScreens, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(EveryScreen, EveryTextStandsOutFromWhatLiesUnderItsLetters)
{
    const ScreenCase& c = GetParam();
    Worst worst;
    if (c.waitsForKey) {
        bool measured = false;
        WaitScript script({[&] {
            worst = measureDrawn(std::nullopt);
            measured = true;
            QCoreApplication::postEvent(&SecondForm(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        }});
        drawn.clear();
        c.draw();
        ASSERT_TRUE(measured) << "the screen waited for a key";
    } else {
        worst = measure(c.draw);
    }
    EXPECT_GT(worst.measured, 0) << "texts were drawn and measured";
    EXPECT_GE(worst.ratio, kContrastFloor) << worst.where.toStdString();
}

// A question or a result in a message box, as Ask() shows one over the front window.
void ShowMessageBox()
{
    auto* box = new QMessageBox(QMessageBox::Question, "KLUNK", "Do you wish to save a Monthly budget?",
                                QMessageBox::Yes | QMessageBox::No, FrontForm());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

// The year at a glance of a year with some months kept (1996, today's year for the clock).
void ShowYearView()
{
    const QDir year(QStringLiteral(KLUNK_SOURCE_DIR "/tests/reports/data/year"));
    const QDir home(QString::fromStdString(G().HomePath));
    for (const QString& name : year.entryList(QDir::Files))
        if (!name.startsWith('.'))
            QFile::copy(year.filePath(name), home.filePath(name));
    static_cast<FakeClock*>(Services().clock)->time = QDateTime(QDate(1996, 3, 20), QTime(10, 0));
    MainForm().showCovering();
    ShowYear();
}

// The start's screen with its line counting the wake-up.
void ShowIntro()
{
    ShowIntroScreen();
    SecondForm().Text1->setText("Waking The Klunk! 50%");
    SecondForm().Text1->show();
}

void ShowPieGraph()
{
    G().ledger = Budget(3, 6);
    SetChartPictureInterval(std::chrono::milliseconds(0));
    MainForm().showCovering();
    ShowGraph();
    DrawGraph();
}

void ShowAbout()
{
    MainForm().showCovering();
    try {
        ShowAboutScreen(std::chrono::milliseconds(0));
    } catch (const ProgramEnded&) {
        // Nothing unsaved: the program ends after the screen, which stays drawn.
    }
}

// An empty picture folder: the slideshow's backdrop says so.
void ShowEmptySlideshow()
{
    QDir(QString::fromStdString(G().HomePath)).mkdir("fenbears");
    MainForm().showCovering();
    StartSlideshow();
}

void ShowFileBrowser()
{
    MainForm().showCovering();
    OpenFileBrowser();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Values(ScreenCase{"main_screen",
                                                      [] {
                                                          MainForm().canvas().clear();
                                                          DrawMainScreen();
                                                      }},
                                           ScreenCase{"start_month_menu_in_yellow",
                                                      [] {
                                                          DrawMainScreen();
                                                          MainForm().canvas().setForeColor(colours::Yellow);
                                                          DrawMonthMenu(true);
                                                      }},
                                           ScreenCase{"save_month_menu_in_black",
                                                      [] {
                                                          DrawMainScreen();
                                                          MainForm().canvas().setForeColor(colours::Black);
                                                          DrawMonthMenu(false);
                                                      }},
                                           ScreenCase{"listing",
                                                      [] {
                                                          G().ledger = Budget(5, 6);
                                                          MainForm().showCovering();
                                                          ShowLedger();
                                                      }},
                                           ScreenCase{"intro", ShowIntro}, ScreenCase{"pie_graph", ShowPieGraph},
                                           ScreenCase{"year_view", ShowYearView, true}, ScreenCase{"about", ShowAbout},
                                           ScreenCase{"slideshow", ShowEmptySlideshow},
                                           ScreenCase{"file_browser", ShowFileBrowser},
                                           ScreenCase{"message_box",
                                                      [] {
                                                          DrawMainScreen();
                                                          MainForm().showCovering();
                                                          ShowMessageBox();
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the setting the screens keep their designed colours, and with them the ratios that fall short on the
// bands and on black (which is why the setting is there): the save menu's black, the listing's blue amounts.
class DesignedScreens : public HighContrastScreens {
protected:
    bool highContrast() const override { return false; }
};

struct DesignedCase {
    const char* name;
    std::function<void()> draw;
    uint32_t colour;  // drawn in exactly this colour
    // Where the letters fall short: the worst ratio against what lies under them, at least and at most.
    double atLeast = 0;
    double atMost = 21;
};

class DesignedLookOf : public DesignedScreens, public ::testing::WithParamInterface<DesignedCase> {};

TEST_P(DesignedLookOf, KeepsItsColours)
{
    const DesignedCase& c = GetParam();
    const Worst worst = measure(c.draw, c.colour);
    ASSERT_GT(worst.measured, 0) << "texts drawn in their designed colour";
    EXPECT_GE(worst.ratio, c.atLeast) << worst.where.toStdString();
    EXPECT_LE(worst.ratio, c.atMost) << worst.where.toStdString();
}

void StartMonthMenu()
{
    DrawMainScreen();
    MainForm().canvas().setForeColor(colours::Yellow);
    DrawMonthMenu(true);
}

INSTANTIATE_TEST_SUITE_P(Screens, DesignedLookOf,
                         ::testing::Values(DesignedCase{"start_month_menu", StartMonthMenu, colours::Yellow},
                                           DesignedCase{"key_legend", StartMonthMenu, Rgb(255, 128, 64)},
                                           DesignedCase{"save_month_menu",
                                                        [] {
                                                            DrawMainScreen();
                                                            MainForm().canvas().setForeColor(colours::Black);
                                                            DrawMonthMenu(false);
                                                        },
                                                        colours::Black, 1.41, 1.70},
                                           DesignedCase{"listing_amounts",
                                                        [] {
                                                            G().ledger = Budget(5, 6);
                                                            MainForm().showCovering();
                                                            ShowLedger();
                                                        },
                                                        kListingAmountColour, 2.43, 2.45}),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry box, the status line and the labels take their colours from their palette.
TEST_F(HighContrastScreens, EveryBoxAndLabelStandsOut)
{
    mainScreen();
    int checked = 0;
    for (QWidget* w : MainForm().findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) != nullptr;
        if (!box && !qobject_cast<QLabel*>(w) && !qobject_cast<QRadioButton*>(w))
            continue;
        const QPalette& pal = w->palette();
        const auto text = FromQColor(pal.color(box ? QPalette::Text : QPalette::WindowText));
        const auto back = FromQColor(pal.color(box ? QPalette::Base : QPalette::Window));
        // 7 : 1 where the colour can reach it; else black or white, which reach 4.5 : 1 on anything.
        const double ratio = ContrastRatio(text, back);
        const bool extreme = text == Rgb(0, 0, 0) || text == Rgb(255, 255, 255);
        EXPECT_GE(ratio, kContrastFloor) << w->accessibleName().toStdString();
        EXPECT_TRUE(ratio >= kContrastAim || extreme) << w->accessibleName().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

// The designed look stays as it was without the setting: the status line in its own colours.
TEST(DesignedLook, StaysWithoutHighContrast)
{
    ASSERT_FALSE(HighContrast());
    EXPECT_EQ(ReadableColour(colours::Highlight, colours::OrangeRed), colours::Highlight);
    Canvas c(40, 20, Rgb(64, 0, 0), 1);
    c.setFont(QFont("DejaVu Sans", 10, QFont::Bold));
    c.drawText(2, 2, "JAN", Rgb(0, 0, 0));
    bool black = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            black = black || c.point(x, y) == Rgb(0, 0, 0);
    EXPECT_TRUE(black) << "black letters on the dark band, as designed";
}

// The ring of the month menu, two design pixels of black or white around the word and clear of its letters,
// shows as soon as the menu waits.
TEST_F(HighContrastScreens, TheMonthMenuRingShowsAtOnceAroundTheWord)
{
    mainScreen();
    Form1& f = MainForm();
    f.showCovering();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // As at start-up: the menu on the bands, the title panel not yet up.
    f.Picture1->hide();
    f.Picture2->hide();
    f.canvas().setForeColor(colours::Yellow);
    DrawMonthMenu(true);
    const QImage before = f.grab().toImage();
    const MonthMenuPlaces places;
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "January");
    EXPECT_TRUE(ShowsFocusMark(QApplication::focusWidget()));
    const QImage after = f.grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    const QString row = QString::fromLatin1(kMenuRows[0].data());
    const int textLeft = int(MenuTextLeft(f.width(), f.canvas().textWidth(row)));
    const int textTop = int(MenuRowTop(0)) + f.designOrigin().y();
    const QRect word(textLeft, textTop, f.canvas().textWidth("JAN"), f.canvas().textHeight());
    // Around the word, as far as the next row.
    const QRect near = word.adjusted(-12, -12, 12, 12);
    QRect changed;
    for (int y = near.top(); y <= near.bottom(); ++y)
        for (int x = near.left(); x <= near.right(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty()) << "the ring shows before any key";
    // Clear of the letters: nothing the menu drew changed, only pixels around the word "JAN".
    EXPECT_TRUE(changed.contains(word)) << "the ring goes round the word";
    for (int y = word.top(); y <= word.bottom(); ++y)
        for (int x = word.left(); x <= word.right(); ++x)
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "a letter's pixel at " << x << "," << y;
    // Two design pixels wide: the ring's top edge has two rows of one colour.
    const int mid = changed.center().x();
    EXPECT_EQ(after.pixel(mid, changed.top()), after.pixel(mid, changed.top() + 1));
    const uint32_t ring = FromQRgb(after.pixel(mid, changed.top()));
    EXPECT_TRUE(ring == Rgb(0, 0, 0) || ring == Rgb(255, 255, 255));
    EXPECT_GE(ContrastRatio(ring, FromQRgb(before.pixel(mid, changed.top()))), 3.0) << "against what it covers";
}

}  // namespace
}  // namespace klunk::test
