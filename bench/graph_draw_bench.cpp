// How long the pie chart takes to draw, window events after every slice included, on a screen of a given size.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (an X server under Xvfb, say).
//
//   build/bench/graph_draw_bench [--benchmark_filter=...]
//
// Run with QT_SCALE_FACTOR=2 for the factor a 1920 x 1080 screen gets; bench/chart_time.sh times the chart in a
// real X window, from the click to the finished picture.

#include "ledger/ledger.h"
#include "platform/widgets.h"
#include "reports/gui/graph.h"
#include "stage/globals.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A ledger of three incomes and `expenses` expense rows of different sizes, within the income.
void FillLedger(int expenses)
{
    klunk::Ledger& ledger = klunk::G().ledger;
    klunk::ClearItems(ledger);
    klunk::SetItemRow(ledger.Items[0], 'h', "Budget for March", "0");
    klunk::SetItemRow(ledger.Items[1], 'h', "03-07-2026", "0");
    int row = 2;
    for (int i = 0; i < 3; ++i)
        klunk::SetItemRow(ledger.Items[row++], 'i', "Wages " + std::to_string(i), "20000");
    for (int i = 0; i < expenses; ++i)
        klunk::SetItemRow(ledger.Items[row++], 'e', "Expense " + std::to_string(i), std::to_string(100 + 37 * i));
    klunk::SetVoidRow(ledger.Items[row], 'f');
    klunk::RecomputeTotals(ledger);
}

void BM_DrawGraph(benchmark::State& state)
{
    FillLedger(int(state.range(0)));
    klunk::ShowGraph();
    klunk::Form& window = klunk::GraphWindow();
    QApplication::processEvents();
    for (auto _ : state) {
        klunk::DrawGraph();
        // Whatever the last slice left to paint belongs to the drawing too.
        QApplication::processEvents();
    }
    state.counters["width"] = window.width();
    state.counters["height"] = window.height();
    klunk::GraphClick();
}
BENCHMARK(BM_DrawGraph)->Arg(30)->Arg(54)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    // The screen size comes from the offscreen platform's configuration file: 1920 x 1080 unless told.
    QTemporaryDir dir;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        const QByteArray width = qgetenv("KLUNK_BENCH_WIDTH").isEmpty() ? "1920" : qgetenv("KLUNK_BENCH_WIDTH");
        const QByteArray height = qgetenv("KLUNK_BENCH_HEIGHT").isEmpty() ? "1080" : qgetenv("KLUNK_BENCH_HEIGHT");
        const QString file = dir.filePath("screen.json");
        QFile json(file);
        json.open(QIODevice::WriteOnly);
        json.write(R"({ "screens": [ { "width": )" + width + R"(, "height": )" + height + " } ] }");
        json.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toLocal8Bit());
    }
    QApplication app(argc, argv);
    klunk::ResetGlobals();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    klunk::DestroyGraphWindow();
    benchmark::Shutdown();
    return 0;
}
