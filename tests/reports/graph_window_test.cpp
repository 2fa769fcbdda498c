#include "platform/text.h"
#include "platform/widgets.h"
#include "reports/gui/graph.h"
#include "reports/pie_geometry.h"
#include "tests/reports/report_test_ledgers.h"
#include "tests/reports/report_window_fixture.h"

#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace klunk::test {
namespace {

constexpr uint32_t kBackground = Rgb(0, 0, 64);
constexpr uint32_t kPanelBlue = Rgb(128, 128, 255);
constexpr uint32_t kWhite = Rgb(255, 255, 255);

class GraphTest : public ReportWindowFixture {
protected:
    // Shows the window as Picture9 does and handles events until the chart is drawn.
    bool showAndDraw(const Ledger& ledger)
    {
        G().ledger = ledger;
        // As in the program, the click comes from the main window, which holds the focus.
        MainForm().showCovering();
        MainForm().setFocus();
        QCoreApplication::processEvents();
        ShowGraph();
        return pumpUntilDrawn();
    }
    bool pumpUntilDrawn()
    {
        const QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents();
            if (canvas().point(100, 55) == kPanelBlue)
                return true;
        }
        return false;
    }
    Canvas& canvas() { return GraphWindow().canvas(); }
    // The top layer's coloured disc: centre and radius.
    QPointF centre() { return {GraphWindow().width() / 2.0 - 9, GraphWindow().height() / 2.0 - 10}; }
    double radius() { return (GraphWindow().height() - 40) / 2.0 - 1; }
    // The pixel at `fraction` of the radius out from the top layer's centre, at angle `a` (counter-clockwise).
    uint32_t at(double a, double fraction = 0.5)
    {
        const QPointF c = centre();
        const double r = radius() * fraction;
        return canvas().point(int(std::lround(c.x() + r * std::cos(a))), int(std::lround(c.y() - r * std::sin(a))));
    }
};

// One income of 100 and the given expenses from row `firstExpense` on, then the end row.
Ledger Expenses(std::initializer_list<const char*> amounts, int firstExpense = 3)
{
    Ledger ledger = HeaderOnly();
    for (int r = 2; r < firstExpense; ++r)
        PutRow(ledger, r, 'i', "Pay " + std::to_string(r), "     100");
    int r = firstExpense;
    for (const char* amount : amounts) {
        PutRow(ledger, r, 'e', "Cost " + std::to_string(r), amount);
        ++r;
    }
    PutRow(ledger, r, 'f', "VoidXX", "VoidXX");
    ledger.IncomeTotal = 100.0 * (firstExpense - 2);
    return ledger;
}

TEST_F(GraphTest, HiddenAtStartAndDrawnWhenShown)
{
    EXPECT_FALSE(GraphWindow().isVisible());
    ASSERT_TRUE(showAndDraw(Expenses({"      50"})));
    EXPECT_TRUE(GraphWindow().isVisible());
    EXPECT_EQ(GraphWindow().size(), MainForm().size()) << "covers the screen";
    EXPECT_EQ(canvas().point(5, 5), kBackground);
}

TEST_F(GraphTest, HalfTheIncomeFillsTheUpperHalfOfTheDisc)
{
    ASSERT_TRUE(showAndDraw(Expenses({"      50"})));  // row 3: palette colour 4
    const uint32_t colour = PieColour(4);
    for (double a : {0.2, 1.0, 1.57, 2.2, 2.9})
        EXPECT_EQ(at(a), colour) << "angle " << a;
    for (double a : {3.5, 4.2, 4.71, 5.3, 6.0})
        EXPECT_EQ(at(a), kBackground) << "angle " << a;
}

TEST_F(GraphTest, ColourFollowsTheRowNumber)
{
    // Rows 2 to 12 income (1100), rows 13 and 14 a quarter of it each.
    const Ledger ledger = Expenses({"     275", "     275"}, 13);
    ASSERT_TRUE(showAndDraw(ledger));
    EXPECT_EQ(at(0.78), PieColour(14));
    EXPECT_EQ(PieColour(14), Rgb(255, 255, 0));
    EXPECT_EQ(at(2.35), PieColour(1));
    EXPECT_EQ(PieColour(1), Rgb(0, 0, 128));
    EXPECT_EQ(at(4.0), kBackground);
}

TEST_F(GraphTest, ExpensesEqualToTheIncomeLeaveAHairlineGapBelowThreeOClock)
{
    ASSERT_TRUE(showAndDraw(Expenses({"     100"})));
    for (double a : {0.05, 1.0, 2.0, 3.14, 4.0, 5.0, 6.2})
        EXPECT_EQ(at(a, 0.9), PieColour(4)) << "angle " << a;
    // The gap of 2 pi - 6.28 is narrower than a pixel and the layers above cover it, but for one point: the bottom
    // layer's rim at 3 o'clock, which a full turn would colour.
    const int right = GraphWindow().width() / 2 + 10 + int(radius() + 1);
    const int level = GraphWindow().height() / 2 + 10;
    EXPECT_EQ(canvas().point(right, level), kBackground);
    EXPECT_EQ(canvas().point(right - 3, level - 2), PieColour(4));
}

TEST_F(GraphTest, CornerPanelAndLabels)
{
    ASSERT_TRUE(showAndDraw(Expenses({"      50"})));
    // Three frames of width 3 laid over each other: light, blue, then black, which shows as a dark edge.
    EXPECT_EQ(canvas().point(11, 40), Rgb(192, 192, 255));
    EXPECT_EQ(canvas().point(12, 40), Rgb(128, 128, 255));
    EXPECT_EQ(canvas().point(13, 40), colours::Black);
    EXPECT_EQ(canvas().point(112, 40), colours::Black);
    EXPECT_EQ(canvas().point(60, 11), Rgb(192, 192, 255));
    EXPECT_TRUE(HasColour(canvas(), QRect(20, 20, 90, 30), Rgb(0, 0, 128))) << "the navy notice to press Alt+F12";
    // The label of the only slice stands at its middle, straight up: ".Cost 3" in white.
    const double x = GraphWindow().width() / 2.0 - 10;
    const double y = GraphWindow().height() / 2.0 - 20 - (GraphWindow().height() / 2.0 - 20);
    EXPECT_TRUE(HasColour(canvas(), QRect(int(x), int(y), 60, 14), kWhite));
}

struct UnusualCase {
    const char* name;
    Ledger ledger;
    bool slices;
};

Ledger NoIncome()
{
    Ledger l = Expenses({"      30", "      20"});
    l.IncomeTotal = 0;
    return l;
}

Ledger NoEndRow()
{
    Ledger l = HeaderOnly();
    PutRow(l, 2, 'i', "Pay", "100");
    for (int r = 3; r <= kLastRow; ++r)
        PutRow(l, r, 'e', "Cost", "1");
    l.IncomeTotal = 100;
    return l;
}

// White pixels on the chart: those of the note, and those of the note (or anything else white) drawn over the
// chart's circles. Label pixels are left out.
struct WhiteCount {
    int note = 0;
    int onChart = 0;
};

WhiteCount CountWhite(const Canvas& c, const Ledger& ledger, int W, int H)
{
    const PieChart chart = ComputePie(ledger, W, H);
    std::vector<PieCircle> circles = {chart.shadowRing, chart.rimInner, chart.rimOuter};
    for (const PieLayer& layer : chart.layers) {
        circles.push_back(layer.dark);
        circles.push_back(layer.coloured);
    }
    std::vector<QRect> labels;
    for (const PieLabel& label : chart.labels)
        labels.emplace_back(int(label.x) - 1, int(label.y) - 1, c.textWidth(FromLedgerText(label.text)) + 3,
                            c.textHeight() + 3);
    WhiteCount count;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (c.point(x, y) != kWhite)
                continue;
            if (std::any_of(labels.begin(), labels.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            const bool onChart = std::any_of(circles.begin(), circles.end(), [&](const PieCircle& k) {
                return std::hypot(x - k.centre.x, y - k.centre.y) <= k.radius + 2;
            });
            ++(onChart ? count.onChart : count.note);
        }
    }
    return count;
}

class GraphUnusualTest : public GraphTest, public ::testing::WithParamInterface<UnusualCase> {};

TEST_P(GraphUnusualTest, DrawsAndSaysSo)
{
    ASSERT_TRUE(showAndDraw(GetParam().ledger)) << "the drawing ends";
    const WhiteCount white = CountWhite(canvas(), GetParam().ledger, GraphWindow().width(), GraphWindow().height());
    EXPECT_GT(white.note, 50) << "the note is drawn";
    EXPECT_EQ(white.onChart, 0) << "and covers nothing of the chart";
    bool anySlice = false;
    for (int colour = 1; colour <= kPieColourCount; ++colour)
        anySlice = anySlice || at(1.0, 0.3) == PieColour(colour) || at(4.0, 0.3) == PieColour(colour);
    EXPECT_EQ(anySlice, GetParam().slices);
}

INSTANTIATE_TEST_SUITE_P(
    Graph, GraphUnusualTest,
    ::testing::Values(UnusualCase{"no_expense_row", Budget(2, 0), false},
                      UnusualCase{"expenses_above_income", Expenses({"     150", "     100"}), true},
                      UnusualCase{"no_income", NoIncome(), true},
                      UnusualCase{"negative_amount", Expenses({"     -40", "      30"}), true},
                      UnusualCase{"nothing_above_zero", Expenses({"     -40", "       0"}), false},
                      UnusualCase{"above_income_and_negative", Expenses({"     150", "     -10", "      80"}), true},
                      UnusualCase{"many_labels_above_income",
                                  Expenses({"30", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30", "30"}),
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the paints a window gets, and those that cover all of it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) : m_window(w) { w->installEventFilter(this); }
    ~PaintCounter() override { m_window->removeEventFilter(this); }
    int paints = 0;
    int wholeWindow = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (static_cast<QPaintEvent*>(e)->rect().contains(m_window->rect()))
                ++wholeWindow;
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Drawing a chart, fast or slow, gives the same picture; only how often the window shows it differs.
TEST_F(GraphTest, BuildsUpOnTheScreenAndEndsTheSameHoweverOftenItIsShown)
{
    Ledger ledger = HeaderOnly();
    PutRow(ledger, 2, 'i', "Pay", "     100");
    for (int r = 3; r < 23; ++r)
        PutRow(ledger, r, 'e', "Cost", "       4");
    PutRow(ledger, 23, 'f', "VoidXX", "VoidXX");
    ledger.IncomeTotal = 100;

    // Every slice shown as it comes: the build-up, slice by slice.
    SetChartPictureInterval(std::chrono::milliseconds(0));
    PaintCounter counter(&GraphWindow());
    ASSERT_TRUE(showAndDraw(ledger));
    QCoreApplication::processEvents();
    SetChartPictureInterval(std::chrono::milliseconds(16));
    EXPECT_GT(counter.paints, 100) << "the chart builds up slice by slice on the screen";
    EXPECT_LE(counter.wholeWindow, 3) << "showing the window and finishing the chart, not every slice";
    const QImage everySlice = canvas().image().copy();

    // Shown once a frame (on a fast machine perhaps only at the end): the same pixels.
    Click(&GraphWindow());
    ASSERT_TRUE(showAndDraw(ledger));
    EXPECT_EQ(canvas().image(), everySlice);
}

// On the smallest screen the program is made for, the note still finds room beside the chart.
TEST_P(GraphUnusualTest, NoteCoversNothingAt640x480)
{
    ASSERT_TRUE(showAndDraw(GetParam().ledger));
    Form& w = GraphWindow();
    w.setGeometry(0, 0, 640, 480);
    w.canvas().clear();
    DrawGraph();
    ASSERT_EQ(w.size(), QSize(640, 480));
    const WhiteCount white = CountWhite(canvas(), GetParam().ledger, 640, 480);
    EXPECT_GT(white.note, 50) << "the note is drawn";
    EXPECT_EQ(white.onChart, 0) << "and covers nothing of the chart";
}

TEST_F(GraphTest, LedgerWithoutEndRowStopsAtTheLastRow)
{
    ASSERT_TRUE(showAndDraw(NoEndRow()));
    EXPECT_TRUE(HasColour(canvas(), QRect(0, 0, GraphWindow().width(), GraphWindow().height()), PieColour(4)));
}

TEST_F(GraphTest, ClickClearsAndHides)
{
    ASSERT_TRUE(showAndDraw(Expenses({"      50"})));
    Click(&GraphWindow());
    EXPECT_FALSE(GraphWindow().isVisible());
    EXPECT_FALSE(HasColour(canvas(), QRect(0, 0, GraphWindow().width(), GraphWindow().height()), PieColour(4)));
    EXPECT_EQ(canvas().point(100, 55), kBackground);
}

TEST_F(GraphTest, ClickWhileDrawingHidesAtOnceAndTheDrawingGoesOn)
{
    G().ledger = Expenses({"      10", "      10", "      10", "      10", "      10", "      10"});
    bool hiddenMidway = false;
    QTimer::singleShot(0, [&] {
        Click(&GraphWindow());
        hiddenMidway = !GraphWindow().isVisible();
    });
    GraphWindow().showCovering();
    DrawGraph();
    EXPECT_TRUE(hiddenMidway);
    EXPECT_FALSE(GraphWindow().isVisible());
    EXPECT_EQ(canvas().point(100, 55), kPanelBlue) << "the drawing went on into the hidden picture";

    // Shown again, it draws again over what is there.
    EXPECT_TRUE(showAndDraw(G().ledger));
    EXPECT_TRUE(GraphWindow().isVisible());
}

TEST_F(GraphTest, FocusDuringADrawingDrawsOnceMoreAfterIt)
{
    G().ledger = Expenses({"      50"});  // the upper half
    bool nestedDrawing = true;
    QTimer::singleShot(0, [&] {
        Click(&GraphWindow());
        G().ledger = Expenses({"     100"});  // the whole disc, same colour
        GraphWindow().showCovering();
        GraphWindow().handlers().focusIn();
        nestedDrawing = canvas().point(100, 55) == kPanelBlue || at(4.0) != kBackground;
    });
    GraphWindow().showCovering();
    DrawGraph();
    EXPECT_FALSE(nestedDrawing) << "no drawing inside the running one";
    EXPECT_EQ(at(4.0), PieColour(4)) << "the chart was drawn again after, with the ledger as it is now";
}

struct PrintKeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool prints;
};

class GraphPrintKeyTest : public GraphTest, public ::testing::WithParamInterface<PrintKeyCase> {};

TEST_P(GraphPrintKeyTest, AltF12PrintsTheWindow)
{
    ASSERT_TRUE(showAndDraw(Expenses({"      50"})));
    PressKey(&GraphWindow(), GetParam().key, GetParam().modifiers);

    EXPECT_EQ(printer.begins, GetParam().prints ? 1 : 0);
    EXPECT_EQ(printer.ends, GetParam().prints ? 1 : 0);
    ASSERT_EQ(printer.images.size(), GetParam().prints ? 1u : 0u);
    if (GetParam().prints) {
        // The window's picture at its logical size, in as many device pixels as it was drawn with.
        const QImage& picture = printer.images[0];
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), GraphWindow().size());
        const int s = GraphWindow().canvas().scale();
        EXPECT_EQ(picture.size(), GraphWindow().size() * s);
        EXPECT_EQ(picture.pixelColor(100 * s, 55 * s), ToQColor(kPanelBlue));
        EXPECT_EQ(printer.folder, QString::fromStdString(G().HomePath));
    }
    EXPECT_TRUE(GraphWindow().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Graph, GraphPrintKeyTest,
    ::testing::Values(PrintKeyCase{"alt_f12", Qt::Key_F12, Qt::AltModifier, true},
                      PrintKeyCase{"shift_alt_f12", Qt::Key_F12, Qt::AltModifier | Qt::ShiftModifier, true},
                      PrintKeyCase{"ctrl_alt_f12", Qt::Key_F12, Qt::AltModifier | Qt::ControlModifier, true},
                      PrintKeyCase{"f12_alone", Qt::Key_F12, Qt::NoModifier, false},
                      PrintKeyCase{"ctrl_f12", Qt::Key_F12, Qt::ControlModifier, false},
                      PrintKeyCase{"alt_f11", Qt::Key_F11, Qt::AltModifier, false},
                      PrintKeyCase{"alt_p", Qt::Key_P, Qt::AltModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klunk::test
