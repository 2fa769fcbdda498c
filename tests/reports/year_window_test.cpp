// The year at a glance on Form2: what it draws and where, within the 640 × 480 design (this suite runs at factor 2
// as well), its pages, P printing, and the way back to the main screen.

#include "platform/events.h"
#include "platform/local_path.h"
#include "reports/gui/year_view.h"
#include "reports/listing_layout.h"
#include "reports/year_view.h"
#include "tests/reports/report_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <deque>
#include <functional>

#include <algorithm>
#include <map>

namespace klunk::test {
namespace {

// Runs one step each time the view waits on Form2, in order, from the loop the wait runs (a message box's
// wait is no step).
class KeyWaitScript {
public:
    explicit KeyWaitScript(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        m_listener = AddWaitingListener([this](bool waiting) {
            if (!waiting || !Form2Waiting() || m_next >= m_steps.size())
                return;
            QTimer::singleShot(0, [step = m_steps[m_next]] { step(); });
            ++m_next;
        });
    }
    ~KeyWaitScript() { RemoveWaitingListener(m_listener); }
    KeyWaitScript(const KeyWaitScript&) = delete;
    KeyWaitScript& operator=(const KeyWaitScript&) = delete;

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    int m_listener = 0;
};

class YearWindowTest : public ReportWindowFixture {
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // The hand-made year is 1996: the view opens on the year of today's date.
        services.clock.time = QDateTime(QDate(1996, 3, 20), QTime(10, 0));
        startWatchdog(10000, [] { SecondForm().hide(); });
        MainForm().showCovering();
    }

    // The hand-made year into the home folder, less the files named.
    void copyYear(const QStringList& except = {})
    {
        const QDir year(QStringLiteral(KLUNK_REPORTS_DATA "/year"));
        for (const QString& name : year.entryList(QDir::Files)) {
            if (!except.contains(name) && name != ".gitattributes") {
                ASSERT_TRUE(QFile::copy(year.filePath(name), home.filePath(name)));
            }
        }
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs `check` and then goes on with a key.
    static std::function<void()> thenGoOn(std::function<void()> check)
    {
        return [check = std::move(check)] {
            check();
            PostKey(&SecondForm(), Qt::Key_X, "x");
        };
    }

    Canvas& screen() { return SecondForm().canvas(); }
    int lineHeight() { return screen().textHeight(); }
    // The view stands centred on a larger screen: lines and columns count from its top left.
    QPoint origin() { return SecondForm().designOrigin(); }
    QRect line(int index, int left = 0, int right = 639)
    {
        return QRect(origin() + QPoint(left, index * 16), QSize(right - left + 1, 16));
    }
    // Every pixel outside the 640 × 480 design's first 26 lines of 16 pixels, with room for a slanted letter at
    // either side (a slanted first letter leans a pixel or two left of where its line starts), is black.
    bool drawnWithinTheDesign()
    {
        for (int y = 0; y < screen().height(); ++y)
            for (int x = 0; x < screen().width(); ++x) {
                const QPoint inDesign = QPoint(x, y) - origin();
                const bool outside =
                    inDesign.x() < -4 || inDesign.y() < 0 || inDesign.x() > 632 || inDesign.y() >= 26 * 16;
                if (outside && screen().point(x, y) != kBlack) {
                    ADD_FAILURE() << "drawn at (" << x << ", " << y << "), origin " << origin().x() << ", "
                                  << origin().y() << ", screen " << screen().width() << " x " << screen().height();
                    return false;
                }
            }
        return true;
    }
};

TEST_F(YearWindowTest, ShowsTheMonthsAndTheItemsThenAKeyGoesBackToTheMainScreen)
{
    copyYear({"fenwix.apr"});
    G().OpenedFile = "fenwix.jan";
    bool waiting = false, mainHidden = false, withinDesign = false;
    const KeyWaitScript script({thenGoOn([&] {
        waiting = HandlerWaiting() && SecondForm().isVisible();
        mainHidden = !MainForm().isVisible();
        withinDesign = drawnWithinTheDesign();
    })});
    ShowYear();

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(withinDesign);
    EXPECT_TRUE(MainForm().isVisible()) << "a key after the last page goes back";
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_FALSE(HandlerWaiting());

    EXPECT_TRUE(HasColour(screen(), line(0), kYellow)) << "title";
    EXPECT_TRUE(HasColour(screen(), line(1, 560), kYellow)) << "headings up to the last column";
    // JAN: income ending at x = 180, the other amounts beyond it; no dash.
    const int income = LeftmostOf(screen(), line(2, 40), kBlue) - origin().x();
    EXPECT_GT(income, 80);
    EXPECT_LT(income, 180);
    EXPECT_TRUE(HasColour(screen(), line(2, 511, 621), kBlue)) << "spent";
    EXPECT_FALSE(HasColour(screen(), line(2), kGrey));
    // FEB has no sheet: dashes for left and spent only. MAR has a sheet only: dashes before left.
    EXPECT_TRUE(HasColour(screen(), line(3, 401, 621), kGrey));
    EXPECT_FALSE(HasColour(screen(), line(3, 0, 400), kGrey));
    EXPECT_TRUE(HasColour(screen(), line(4, 0, 400), kGrey));
    EXPECT_TRUE(HasColour(screen(), line(4, 401, 510), kBlue));
    EXPECT_TRUE(HasColour(screen(), line(14), kYellow)) << "totals";
    EXPECT_FALSE(HasColour(screen(), line(15), kYellow)) << "an empty line";
    EXPECT_TRUE(HasColour(screen(), line(16), kYellow)) << "items of January";
    // Rent, Food, Fun (overspent: left below zero), then Gift, on the sheet only.
    EXPECT_TRUE(HasColour(screen(), line(17, 0, 100), kLightRed));
    EXPECT_FALSE(HasColour(screen(), line(17), kRed));
    EXPECT_TRUE(HasColour(screen(), line(19, 0, 100), kRed));
    EXPECT_FALSE(HasColour(screen(), line(19), kLightRed));
    EXPECT_FALSE(HasColour(screen(), line(19), kBlue));
    EXPECT_TRUE(HasColour(screen(), line(20, 0, 100), kLightRed));
    EXPECT_TRUE(HasColour(screen(), line(20, 290, 400), kGrey)) << "nothing planned for Gift";

    // Form2's own keys are back: P is a key like any other again.
    const long keys = Form2ActionsTold();
    PressKey(&SecondForm(), Qt::Key_P, Qt::NoModifier, "p");
    EXPECT_EQ(Form2ActionsTold(), keys + 1);
    EXPECT_EQ(printer.begins, 0);
}

TEST_F(YearWindowTest, DamagedMonthShowsItsMessageAndTheRestStillShows)
{
    copyYear();
    G().OpenedFile = "fenwix.dat";  // no month in use: the latest month with a sheet (December)
    const KeyWaitScript script({thenGoOn([] {})});
    ShowYear();

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(HasColour(screen(), line(5, 0, 40), Rgb(128, 128, 255))) << "APR";
    EXPECT_GE(LeftmostOf(screen(), line(5), kRed) - origin().x(), 48);
    EXPECT_TRUE(HasColour(screen(), line(6, 48), kRed)) << "the message goes on below";
    EXPECT_TRUE(HasColour(screen(), line(2, 40), kBlue)) << "January still shows";
    EXPECT_TRUE(HasColour(screen(), line(4, 401, 510), kBlue)) << "March still shows";
}

TEST_F(YearWindowTest, PPrintsTheViewAndTheViewStaysUp)
{
    copyYear({"fenwix.apr"});
    G().OpenedFile = "spnd.jan";
    bool stillUp = false;
    const KeyWaitScript script({[] { PostKey(&SecondForm(), Qt::Key_P, "p"); },
                                thenGoOn([&] { stillUp = SecondForm().isVisible() && HandlerWaiting(); })});
    ShowYear();

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(printer.begins, 1);
    EXPECT_EQ(printer.ends, 1);
    EXPECT_EQ(printer.folder, FromLocalPath(G().HomePath));
    const RecordingPrinter::Text* jan = printer.find("JAN");
    ASSERT_NE(jan, nullptr);
    EXPECT_EQ(jan->y, 2 * 240);
    EXPECT_EQ(jan->x, 0);
    const RecordingPrinter::Text* income = printer.find("1,000.00");
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->y, 2 * 240);
    EXPECT_EQ(income->x + 8 * RecordingPrinter::kCharacterWidth, 3000) << "ends at the income column";
    EXPECT_NE(printer.find("Items of January"), nullptr);
    EXPECT_NE(printer.find("Total"), nullptr);
    EXPECT_EQ(printer.page, 1);
}

TEST_F(YearWindowTest, ALongMonthGoesOnPageByPageAndAClickGoesOnToo)
{
    QByteArray june = "h\r\nBudget for June\r\n0\r\nh\r\n06-01-1996\r\n0\r\ni\r\nPay\r\n900\r\n";
    for (int i = 1; i <= 40; ++i)
        june += "e\r\nItem " + QByteArray::number(i) + "\r\n" + QByteArray::number(i) + "\r\n";
    writeFile("fenwix.jun", june);
    G().OpenedFile = "fenwix.jun";
    // Rows: 17 before the items, then 40 items: pages of 26, 26 and 5 lines.
    bool firstPageFull = false, secondPageAfterClick = false, lastPage = false;
    const KeyWaitScript script(
        {[&] {
             firstPageFull = HasColour(screen(), line(25, 0, 100), kLightRed) && HandlerWaiting();
             Click(&SecondForm());
         },
         [&] {
             secondPageAfterClick = SecondForm().isVisible() && !HasColour(screen(), line(0), kYellow) &&
                                    HasColour(screen(), line(25, 0, 100), kLightRed);
             PostKey(&SecondForm(), Qt::Key_Space, " ");
         },
         thenGoOn([&] {
             lastPage = HasColour(screen(), line(4, 0, 100), kLightRed) && !HasColour(screen(), line(5), kLightRed);
         })});
    ShowYear();

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(firstPageFull);
    EXPECT_TRUE(secondPageAfterClick);
    EXPECT_TRUE(lastPage);
    EXPECT_TRUE(MainForm().isVisible());
}

// The largest year there can be (98 expenses at the limit planned each month, 98 at minus the limit left) in the
// window's own font, at this run's factor, and in print: no amount runs into another or into its label.
TEST_F(YearWindowTest, TheLargestYearFitsWithAGapOnScreenAndOnPaper)
{
    QByteArray budget = "h\r\nBudget for July\r\n0\r\nh\r\n07-01-1996\r\n0\r\n";
    QByteArray sheet = budget;
    for (int i = 0; i < 98; ++i) {
        budget += "e\r\nItem " + QByteArray::number(i) + "\r\n99999999999.99\r\n";
        sheet += "e\r\nItem " + QByteArray::number(i) + "\r\n-99999999999.99\r\n";
    }
    for (const char* code : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
        writeFile(QStringLiteral("fenwix.") + code, budget);
        writeFile(QStringLiteral("spnd.") + code, sheet);
    }
    G().OpenedFile = "fenwix.jul";
    const YearView view = BuildYearView(ReadYearFiles(G().HomePath, 1996, 1996), 6);
    std::vector<YearRow> rows;
    const auto screenWidth = [this](std::string_view text, bool) {
        return screen().textWidth(QString::fromLatin1(text.data(), qsizetype(text.size())));
    };
    // Looked at on the first page, in the font the view draws with; then printed, then paged to the end.
    // Every wait after the first, the print's included, turns the page.
    std::vector<std::function<void()>> steps(1000, [] { PostKey(&SecondForm(), Qt::Key_Space, " "); });
    steps[0] = [&] {
        rows = LayoutYear(view, screenWidth, kYearScreenGeometry);
        PostKey(&SecondForm(), Qt::Key_P, "p");
    };
    const KeyWaitScript script(std::move(steps));
    ShowYear();
    EXPECT_FALSE(watchdogFired);

    const auto expectRoomy = [](const auto& lines, const auto& x, const auto& width, int right, int gap) {
        for (const auto& line : lines) {
            auto cells = line;
            std::sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) { return x(a) < x(b); });
            for (std::size_t i = 0; i < cells.size(); ++i) {
                EXPECT_GE(x(cells[i]), 0);
                EXPECT_LE(x(cells[i]) + width(cells[i]), right);
                if (i + 1 < cells.size()) {
                    EXPECT_LE(x(cells[i]) + width(cells[i]) + gap, x(cells[i + 1]));
                }
            }
        }
    };
    ASSERT_FALSE(rows.empty());
    expectRoomy(
        rows, [](const YearCell& c) { return c.x; },
        [&](const YearCell& c) { return screenWidth(c.text, c.localText); }, kYearScreenGeometry.right,
        kYearScreenGeometry.gap);

    // The printed lines, grouped by page and line.
    std::map<std::pair<int, int>, std::vector<RecordingPrinter::Text>> printed;
    for (const RecordingPrinter::Text& t : printer.texts)
        printed[{t.page, t.y}].push_back(t);
    ASSERT_FALSE(printed.empty());
    std::vector<std::vector<RecordingPrinter::Text>> lines;
    for (auto& [at, texts] : printed)
        lines.push_back(texts);
    expectRoomy(
        lines, [](const RecordingPrinter::Text& t) { return t.x; },
        [](const RecordingPrinter::Text& t) { return int(t.text.size()) * RecordingPrinter::kCharacterWidth; },
        kYearPrintGeometry.right, kYearPrintGeometry.gap);
    EXPECT_NE(printer.find("235,199,999,999,976.48"), nullptr) << "the year's Spent, whole";
}

TEST_F(YearWindowTest, AClickOnTheLastPageGoesBackAsEveryClickOnForm2Does)
{
    const KeyWaitScript script({[] { Click(&SecondForm()); }});
    ShowYear();
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(HasColour(screen(), line(2), kGrey)) << "an empty year shows dashes";
}

// Two years: this January in the home folder, last January kept in the folder 1996 and last February still in the
// home folder. The view opens on this year; PageUp and Left go back a year, PageDown and Right forward, P prints the
// year shown, and the items follow the month open (February).
TEST_F(YearWindowTest, PagesBetweenYearsAndPrintsTheYearShown)
{
    services.clock.time = QDateTime(QDate(1997, 1, 10), QTime(9, 0));
    writeFile("fenwix.jan", "h\r\nBudget for January\r\n0\r\nh\r\n01-05-1997\r\n0\r\ni\r\nPay\r\n200\r\n");
    writeFile("fenwix.feb", "h\r\nBudget for February\r\n0\r\nh\r\n02-01-1996\r\n0\r\ne\r\nRent\r\n30\r\n");
    ASSERT_TRUE(QDir(home.path()).mkdir("1996"));
    writeFile("1996/fenwix.jan", "h\r\nBudget for January\r\n0\r\nh\r\n01-10-1996\r\n0\r\ni\r\nPay\r\n100\r\n");
    G().OpenedFile = "fenwix.feb";

    const auto shows = [](int year) {
        return HandlerWaiting() && SecondForm().isVisible() &&
               SecondForm().windowTitle().contains(QString::number(year));
    };
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    bool thisYearFirst = false, lastYearAfterPageUp = false, backAfterRight = false;
    std::deque<Step> steps{
        {[&] { return shows(1997); },
         [&] {
             thisYearFirst = HasColour(screen(), line(2, 40), kBlue) && !HasColour(screen(), line(3, 40), kRed);
             PostKey(&SecondForm(), Qt::Key_PageUp, QString());
         }},
        {[&] { return shows(1996); },
         [&] {
             lastYearAfterPageUp = HasColour(screen(), line(2, 40), kBlue) && HasColour(screen(), line(3, 40), kRed);
             PostKey(&SecondForm(), Qt::Key_P, "p");
         }},
        {[&] { return shows(1996) && printer.ends == 1; }, [] { PostKey(&SecondForm(), Qt::Key_Right, QString()); }},
        {[&] { return shows(1997); },
         [&] {
             backAfterRight = true;
             PostKey(&SecondForm(), Qt::Key_X, "x");
         }},
    };
    QTimer driver;
    driver.setInterval(1);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!steps.empty() && steps.front().ready()) {
            const Step step = steps.front();
            steps.pop_front();
            step.act();
        }
    });
    driver.start();
    ShowYear();

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(thisYearFirst);
    EXPECT_TRUE(lastYearAfterPageUp);
    EXPECT_TRUE(backAfterRight);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_NE(printer.find("The Year 1996 at a Glance"), nullptr);
    EXPECT_NE(printer.find("Items of February"), nullptr) << "the month open";
    EXPECT_NE(printer.find("100.00"), nullptr) << "last January's income";
    EXPECT_EQ(printer.find("200.00"), nullptr) << "not this January's";
}

}  // namespace
}  // namespace klunk::test
