#pragma once
// Shared tools of the artwork generator: a seeded random source, smooth noise, supersampled canvases,
// colour quantisation and lettering from a fixed font file. Everything here is deterministic: the same
// binary always draws the same pixels, so the bitmaps can be regenerated at every build.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QVector>

#include <cstdint>

namespace klunk::art {

// splitmix64: small, fast and identical everywhere, unlike std:: distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(uniform() * n); }

private:
    std::uint64_t m_state;
};

// Gradient noise in about [-1, 1]; periodX > 0 makes it wrap horizontally with that period (in lattice cells).
double noise2(double x, double y, std::uint32_t seed, int periodX = 0);
// Fractal sum of octaves of noise2, normalised to about [-1, 1].
double fbm(double x, double y, int octaves, std::uint32_t seed, int periodX = 0);

double smoothstep(double e0, double e1, double x);
QColor mix(const QColor& a, const QColor& b, double t);

// A painter on a transparent image `scale` times larger than the final picture, with antialiasing on and
// the coordinate system scaled so that drawing code works in final-picture pixels.
struct Canvas {
    Canvas(int width, int height, int scale, const QColor& ground = Qt::transparent);
    QImage image;
    int width;
    int height;
    int scale;
};
void beginPainter(QPainter& p, Canvas& c);

// Averages each scale × scale block: an exact box filter, so supersampled drawings shrink the same way
// on every machine. The result is opaque RGB32 composed over `ground`.
QImage downsample(const QImage& big, int scale, const QColor& ground = Qt::black);

// The same box filter keeping transparency: premultiplied averages, returned as ARGB32.
QImage downsampleWithAlpha(const QImage& big, int scale);

// Largest alpha of each scale × scale block, as Grayscale8: where a transparent layer drew anything.
QImage coverage(const QImage& big, int scale);

// Palettes and indexed pictures.
QVector<QRgb> medianCutPalette(const QImage& rgb, int colours);
enum class Dither { None, Ordered, FloydSteinberg };
// Maps every pixel to its nearest palette entry; `mask` (optional, Grayscale8/any) limits dithering to
// pixels whose mask value is non-zero.
QImage toIndexed(const QImage& rgb, const QVector<QRgb>& palette, Dither dither, double strength = 1.0,
                 const QImage* ditherMask = nullptr);
// Median cut to `colours` entries, then mapping.
QImage quantise(const QImage& rgb, int colours, Dither dither = Dither::None, double strength = 1.0);

// Lettering drawn from the font file given at start-up, as outlines (no system font lookup).
void setFontFile(const QString& path);
bool fontLoaded();
// Outline of `text` with its baseline starting at `origin`, letters `pixelSize` high (em size).
QPainterPath textPath(const QString& text, double pixelSize, QPointF origin = {});
double textWidth(const QString& text, double pixelSize);
// Draws centred lettering with an outline ring, so it reads on any ground.
void drawOutlinedText(QPainter& p, const QString& text, QPointF centre, double pixelSize, const QColor& fill,
                      const QColor& outline, double outlineWidth);

// A picture as written to disk: its resource name and the image in its final format.
struct Picture {
    QString name;
    QImage image;
};

}  // namespace klunk::art
