// What the sharp reduction costs for one frame of the viewport at a fractional factor: the aquarium's 83 × 100
// design pixels, held at the whole factor above (3 at 2.25, 2 at 1.6), drawn onto a device surface in the strips
// the viewport paints in. At a fractional factor the strip's one-pixel step cannot be shifted on the screen, so
// each step paints the whole viewport like this, or copies it from tiles drawn so before.
//
//   build/bench/sharp_draw_bench [--benchmark_repetitions=7]

#include "platform/display_scale.h"
#include "platform/widgets.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kViewportWidth = 83;
constexpr int kViewportHeight = 100;

void BM_DrawSharpViewport(benchmark::State& state)
{
    const double factor = double(state.range(0)) / 100;
    const int s = klunk::SurfaceScale(factor);
    QImage held(kViewportWidth * s, kViewportHeight * s, QImage::Format_RGB32);
    for (int y = 0; y < held.height(); ++y)
        for (int x = 0; x < held.width(); ++x)
            held.setPixel(x, y, qRgb((x / s * 37) & 255, (y / s * 59) & 255, ((x ^ y) / s * 11) & 255));
    QImage device(int(640 * factor), int(480 * factor), QImage::Format_RGB32);
    device.setDevicePixelRatio(factor);
    const QRect whole(0, 0, kViewportWidth, kViewportHeight);
    const int stripRows = std::max(1, 64 / s);
    for (auto _ : state) {
        QPainter p(&device);
        for (int top = 0; top < kViewportHeight; top += stripRows) {
            const QRect strip(0, top, kViewportWidth, std::min(stripRows, kViewportHeight - top));
            const QRect block = strip.adjusted(-1, -1, 1, 1) & whole;
            p.save();
            p.setClipRect(strip, Qt::IntersectClip);
            klunk::DrawSharp(p, block, held, QRect(block.topLeft() * s, block.size() * s));
            p.restore();
        }
    }
}
BENCHMARK(BM_DrawSharpViewport)->Arg(160)->Arg(200)->Arg(225)->Unit(benchmark::kMicrosecond);

// The aquarium as the program paints it at a fractional factor: its strip, kept at the design size, steps one
// design pixel left a frame, and each frame copies the tiles already drawn sharp for that placement (drawing a
// tile only when one comes into view). The strip's whole length is stepped through, so the figure is per frame
// with the tiles' drawing spread over the frames.
void BM_SharpTilesStrip(benchmark::State& state)
{
    const double factor = double(state.range(0)) / 100;
    constexpr int kStripWidth = 4980;
    QImage strip(kStripWidth, kViewportHeight, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixel(x, y, qRgb((x * 37) & 255, (y * 59) & 255, ((x ^ y) * 11) & 255));
    QImage device(int(640 * factor), int(480 * factor), QImage::Format_RGB32);
    device.setDevicePixelRatio(factor);
    klunk::SharpTiles tiles;
    int left = 0;
    for (auto _ : state) {
        QPainter p(&device);
        p.setClipRect(QRect(0, 0, kViewportWidth, kViewportHeight));
        p.translate(-left, 0);
        tiles.paint(p, strip, QRect(left, 0, kViewportWidth, kViewportHeight), 0);
        left = (left + 1) % (kStripWidth - kViewportWidth);
    }
}
BENCHMARK(BM_SharpTilesStrip)->Arg(160)->Arg(225)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
