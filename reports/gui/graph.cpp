#include "reports/gui/graph.h"

#include "ledger/money.h"
#include "platform/access.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "reports/gui/print.h"
#include "reports/pie_geometry.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace klunk {

namespace {

constexpr uint32_t kGraphBackground = Rgb(0, 0, 64);
constexpr uint32_t kShadowGrey = Rgb(136, 136, 136);
constexpr uint32_t kLabelWhite = Rgb(255, 255, 255);
constexpr uint32_t kNavy = Rgb(0, 0, 128);
constexpr uint32_t kPanelLight = Rgb(192, 192, 255);
constexpr uint32_t kPanelBlue = Rgb(128, 128, 255);
// The least time between two pictures of the growing chart: about one frame of a screen.
qint64 g_pictureIntervalMs = 16;

std::unique_ptr<Form> g_graph;
bool g_drawing = false;
bool g_drawAgain = false;

void DrawCircle(Canvas& c, const PieCircle& circle)
{
    c.circle(circle.centre.x, circle.centre.y, circle.radius);
}

void DrawSlice(Canvas& c, const PieCircle& circle, const PieSlice& slice, uint32_t colour)
{
    c.setForeColor(colour);
    c.setFillColor(colour);
    c.pie(circle.centre.x, circle.centre.y, circle.radius, slice.a0, slice.a1);
}

// The note's sentences, each starting a line, broken between words to lines at most `width` pixels wide.
QStringList WrapNote(const QString& note, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (QString sentence : note.split(QStringLiteral(". "), Qt::SkipEmptyParts)) {
        if (!sentence.endsWith('.'))
            sentence += '.';
        QString line;
        for (const QString& word : sentence.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// A ledger the ordinary chart cannot show says so in the bottom left corner, where the round chart leaves room:
// in the widest column that fits there without covering the chart or a label.
void DrawNote(Canvas& c, const PieChart& chart, int W, int H)
{
    if (chart.notice.empty())
        return;
    const QString note = FromLedgerText(chart.notice);
    const QFontMetrics metrics(c.font());
    const int lineHeight = c.textHeight();
    int labelWidth = 0;
    for (const PieLabel& label : chart.labels)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(FromLedgerText(label.text)));
    constexpr int kLeft = 12;
    const double bottom = H - kPieNoteMargin;
    QStringList lines;
    double top = kPieCornerPanelBottom;
    double leastOverflow = std::numeric_limits<double>::infinity();
    for (int width = std::min(480, W / 2); width >= 60; width -= 10) {
        const QStringList wrapped = WrapNote(note, metrics, width);
        const double needed = double(wrapped.size()) * lineHeight;
        const double roomTop = NoteAreaTop(chart, kLeft, kLeft + width, labelWidth, lineHeight);
        const double overflow = roomTop + needed - bottom;
        if (overflow < leastOverflow) {
            leastOverflow = overflow;
            lines = wrapped;
            top = std::max(kPieCornerPanelBottom, bottom - needed);
        }
        if (overflow <= 0)
            break;
    }
    double y = top;
    for (const QString& line : lines) {
        c.drawText(kLeft, y, line, kLabelWhite);
        y += lineHeight;
    }
}

// What the chart shows, as a screen reader reads it: each slice with its name, amount and share, in the order
// drawn, then the chart's other texts.
QStringList GraphLines()
{
    QStringList lines;
    if (!g_graph)
        return lines;
    const Ledger& ledger = G().ledger;
    const PieChart chart = ComputePie(ledger, g_graph->width(), g_graph->height());
    for (const PieSlice& slice : chart.slices) {
        const BudgetItem& item = ledger.Items[std::size_t(slice.row)];
        const Cents cents = AmountCents(item.Amount);
        const double share = chart.baseTotal != 0 ? 100.0 * CentsValue(cents) / chart.baseTotal : 0.0;
        lines << QStringLiteral("%1, %2, %3 %")
                     .arg(FromLedgerText(item.ItemName).trimmed(), FromLedgerText(FormatCents(cents)),
                          QString::number(share, 'f', 1));
    }
    for (const QString& line : g_graph->canvas().textLines())
        if (!line.startsWith(QLatin1Char('.')))  // the slices' own labels, read above
            lines << line;
    return lines;
}

// The chart once, over what the window shows.
void DrawChart()
{
    Form& w = GraphWindow();
    if (!w.isVisible())
        w.showCovering();
    Canvas& c = w.canvas();
    c.resize(std::max(c.width(), w.width()), std::max(c.height(), w.height()));
    const PieChart chart = ComputePie(G().ledger, w.width(), w.height());

    c.setBackColor(kGraphBackground);
    c.setDrawMode(DrawMode::Copy);
    c.setFilled(false);
    c.setForeColor(kShadowGrey);
    c.setLineWidth(3);
    DrawCircle(c, chart.shadowRing);

    c.setFilled(true);
    c.setLineWidth(1);
    {
        // The chart grows on the screen slice by slice, a new picture of it as often as a screen shows one, or
        // less often where a picture takes long to send (a large screen): the screen's share of the drawing
        // stays about a third. Sending every slice on its own made a big chart take seconds. The slices in
        // between gather at the design's size and are enlarged once for each picture.
        struct Gathering {
            Canvas& canvas;
            explicit Gathering(Canvas& c) : canvas(c) { canvas.setDeferShapes(true); }
            ~Gathering() { canvas.setDeferShapes(false); }
        } gathering(c);
        QElapsedTimer clock;
        clock.start();
        qint64 nextPicture = g_pictureIntervalMs;
        for (const PieLayer& layer : chart.layers) {
            for (const PieSlice& slice : chart.slices) {
                DrawSlice(c, layer.dark, slice, colours::Black);
                DrawSlice(c, layer.coloured, slice, slice.colour);
                const bool show = clock.elapsed() >= nextPicture;
                if (show)
                    w.refresh();
                const qint64 before = clock.elapsed();
                // A click here hides the window and clears it; the chart goes on into the hidden picture.
                Yield();
                if (show && g_pictureIntervalMs > 0)
                    nextPicture = clock.elapsed() + std::max(g_pictureIntervalMs, 2 * (clock.elapsed() - before));
            }
        }
    }

    c.setForeColor(colours::Black);
    c.setLineWidth(3);
    c.setFilled(false);
    DrawCircle(c, chart.rimInner);
    DrawCircle(c, chart.rimOuter);

    for (const PieLabel& label : chart.labels)
        c.drawText(label.x, label.y, FromLedgerText(label.text), kLabelWhite);

    c.setForeColor(kNavy);
    c.rectangle(12, 12, 112, 60, kPanelLight);
    c.rectangle(13, 13, 111, 59, kPanelBlue);
    c.rectangle(14, 14, 112, 60, colours::Black);
    c.filledRectangle(14, 14, 111, 59, kPanelBlue);
    c.drawText(20, 20, QStringLiteral("<ALT+F12 will"), kNavy);
    c.drawText(20, 36, QStringLiteral("Print this Graph"), kNavy);

    DrawNote(c, chart, w.width(), w.height());
    w.refresh();
}

}  // namespace

Form& GraphWindow()
{
    if (!g_graph) {
        g_graph = std::make_unique<Form>(QStringLiteral("KLUNK: pie graph"), kGraphBackground);
        g_graph->canvas().setFont(SansSerifFont(8.25));
        g_graph->setFont(g_graph->canvas().font());
        Handlers& h = g_graph->handlers();
        h.focusIn = DrawGraph;
        h.click = GraphClick;
        h.key = GraphKeyPress;
        SetReadableText(g_graph.get(), GraphLines);
        g_graph->hide();
        // Windows must go before the application object does.
        static bool hooked = false;
        if (!hooked && qApp) {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { g_graph.reset(); });
            hooked = true;
        }
    }
    return *g_graph;
}

void DestroyGraphWindow()
{
    g_graph.reset();
    g_drawing = false;
    g_drawAgain = false;
}

void ShowGraph()
{
    Form& w = GraphWindow();
    w.showCovering();
    // A window that is activated while another widget holds the focus gets none itself: claim it, so that the
    // focus (and with it the drawing) comes when the window becomes active, and again whenever it is returned to.
    w.setFocus(Qt::ActiveWindowFocusReason);
}

void DrawGraph()
{
    if (g_drawing) {
        g_drawAgain = true;
        return;
    }
    struct Running {
        Running() { g_drawing = true; }
        ~Running() { g_drawing = false; }
    } running;
    do {
        g_drawAgain = false;
        DrawChart();
    } while (g_drawAgain);
    AnnounceLines(GraphLines());
}

void SetChartPictureInterval(std::chrono::milliseconds interval)
{
    g_pictureIntervalMs = interval.count();
}

void GraphClick()
{
    Form& w = GraphWindow();
    w.canvas().clear();
    w.refresh();
    w.hide();
}

void GraphKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12 && (event->modifiers() & Qt::AltModifier))
        PrintGraph();
    // Esc is the keyboard's click, and the keys go back to the main window with it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        GraphClick();
        MainForm().activateWindow();
    }
}

void PrintGraph()
{
    Form& w = GraphWindow();
    const QImage picture = w.canvas().snapshot(0, 0, w.width(), w.height());
    PrintService& printer = *Printer();
    if (!printer.begin(QStringLiteral("KLUNK graph"), PrintFallbackFolder()))
        return;
    printer.printImage(picture);
    printer.end();
}

}  // namespace klunk
