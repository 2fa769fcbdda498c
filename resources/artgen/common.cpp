/*
 * Supplies the random numbers, noise, enlarged canvases, palettes and lettering that drawing code
 * builds on. A Canvas is painted through beginPainter in final-picture units and then shrunk by a
 * box filter; the shrunken picture can be given a palette by medianCutPalette and mapped onto it
 * by toIndexed, both of which match colours through nearest. Random values and noise depend only
 * on their seeds and arguments, so repeated runs agree. The one thing remembered between calls is
 * the font behind rawFont: setFontFile has to succeed before any function that measures or
 * outlines text is called.
 */
#include "common.h"

#include <QFile>
#include <QHash>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

namespace klunk::art {

// The state moves on by a fixed odd step and only the returned copy is scrambled, so the sequence
// follows entirely from the seed. Changing a constant or a shift alters everything drawn from it.
std::uint64_t Rng::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the power 53. The
// largest result is therefore just under 1, which is why below(n) cannot return n for a positive
// n.
double Rng::uniform()
{
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

// Works in unsigned arithmetic throughout, so negative lattice coordinates and overflowing
// products wrap in a defined way and give the same hash on every machine.
std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

// The low 16 hash bits choose one of 65536 directions for the lattice point, and the result is the
// dot product of that unit vector with the offset from the point. At the lattice point itself the
// offset, and so the value, is 0.
double grad(std::int32_t ix, std::int32_t iy, std::uint32_t seed, double dx, double dy)
{
    const double angle = double(hash3(ix, iy, seed) & 0xFFFF) * (6.283185307179586 / 65536.0);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

// Runs from 0 to 1 with zero slope and zero curvature at both ends, so neighbouring noise cells
// join without a visible crease.
double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

double noise2(double x, double y, std::uint32_t seed, int periodX)
{
    // Floor rather than a cast, because a cast rounds towards zero: x = -0.3 must fall in cell -1
    // with dx = 0.7, not in cell 0 with a negative offset.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    auto ix = std::int32_t(fx);
    const auto iy = std::int32_t(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    // The remainder is taken twice because % keeps the sign of its left side: with period 8, -1
    // gives -1, then 7.
    auto wrap = [periodX](std::int32_t v) { return periodX > 0 ? ((v % periodX) + periodX) % periodX : v; };
    const std::int32_t x0 = wrap(ix);
    // The right-hand column is wrapped on its own, so the last cell of a period blends towards
    // column 0 and the seam closes.
    const std::int32_t x1 = wrap(ix + 1);
    const double n00 = grad(x0, iy, seed, dx, dy);
    const double n10 = grad(x1, iy, seed, dx - 1, dy);
    const double n01 = grad(x0, iy + 1, seed, dx, dy - 1);
    const double n11 = grad(x1, iy + 1, seed, dx - 1, dy - 1);
    const double u = fade(dx);
    const double v = fade(dy);
    const double a = n00 + (n10 - n00) * u;
    const double b = n01 + (n11 - n01) * u;
    // At the middle of a cell each corner is 0.707 away, which limits the blend to about that
    // size; the factor of root two stretches it to about 1.
    return (a + (b - a) * v) * 1.41421356;
}

// Each octave has half the strength and twice the frequency of the one before, and the sum is
// divided by the total strength: three octaves divide by 1.75. At least one octave is needed, or
// the division is 0 by 0.
double fbm(double x, double y, int octaves, std::uint32_t seed, int periodX)
{
    double sum = 0;
    double amp = 1;
    double norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // A different seed for each octave keeps the finer layers from being shrunken copies of
        // the first.
        sum += amp * noise2(x, y, seed + std::uint32_t(o) * 1013u, periodX);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
        // The period grows along with x, so every octave repeats over the same distance in the
        // caller's units. A period of 0 stays 0 and means no wrapping.
        periodX *= 2;
    }
    return sum / norm;
}

// The edges must differ. Passing e0 greater than e1 gives a falling ramp: with edges 1 and 0, x =
// 0.25 gives t = 0.75 and a result of about 0.84.
double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Blends the plain channels, with alpha as a fourth independent one. t is not limited here: 0
// gives a and 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

Canvas::Canvas(int w, int h, int s, const QColor& ground)
    : image(w * s, h * s, QImage::Format_ARGB32_Premultiplied), width(w), height(h), scale(s)
{
    // A QImage made from a size starts with undefined pixels, so the fill is needed even for a
    // transparent ground.
    image.fill(ground);
}

// The painter must be idle on entry and stays active on the canvas image afterwards. The caller
// ends it before the image is read, and the canvas has to outlive it.
void beginPainter(QPainter& p, Canvas& c)
{
    p.begin(&c.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(c.scale, c.scale);
}

namespace {
// The premultiplied channels of one scale × scale block of the big picture, summed.
struct BlockSum {
    int r = 0, g = 0, b = 0, a = 0;
};
// x and y count blocks, not source pixels. The source must be 32 bits per pixel and hold the whole
// block; callers ensure this by converting first and by looping over the divided size.
BlockSum SumBlock(const QImage& src, int x, int y, int scale)
{
    BlockSum sum;
    for (int sy = 0; sy < scale; ++sy) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y * scale + sy));
        for (int sx = 0; sx < scale; ++sx) {
            const QRgb px = row[x * scale + sx];
            sum.r += qRed(px);
            sum.g += qGreen(px);
            sum.b += qBlue(px);
            sum.a += qAlpha(px);
        }
    }
    return sum;
}
}  // namespace

QImage downsample(const QImage& big, int scale, const QColor& ground)
{
    const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Whole-number division drops an incomplete block at the right or bottom edge: 130 columns at
    // scale 4 give 32 pixels and leave 2 columns unread.
    const int w = src.width() / scale;
    const int h = src.height() / scale;
    QImage out(w, h, QImage::Format_RGB32);
    const int n = scale * scale;
    const int gr = ground.red();
    const int gg = ground.green();
    const int gb = ground.blue();
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const BlockSum s = SumBlock(src, x, y, scale);
            // Premultiplied colour over the ground: c + ground × (1 − alpha).
            const int inv = 255 * n - s.a;
            // Adding half the divisor rounds to nearest. With 16 samples, 8 of them opaque red
            // over black, the red sum and inv are both 2040, and (2040 × 255 + 2040) / 4080 gives
            // 128.
            const int rr = (s.r * 255 + gr * inv + (255 * n) / 2) / (255 * n);
            const int gg2 = (s.g * 255 + gg * inv + (255 * n) / 2) / (255 * n);
            const int bb = (s.b * 255 + gb * inv + (255 * n) / 2) / (255 * n);
            dst[x] = qRgb(std::min(rr, 255), std::min(gg2, 255), std::min(bb, 255));
        }
    }
    return out;
}

// Averaging premultiplied values stops transparent samples from darkening an edge. Eight opaque
// red samples of 16 average to red 128 at alpha 128, which the last conversion turns back into
// full red at alpha 128.
QImage downsampleWithAlpha(const QImage& big, int scale)
{
    const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.width() / scale, src.height() / scale, QImage::Format_ARGB32_Premultiplied);
    const int n = scale * scale;
    for (int y = 0; y < out.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const BlockSum s = SumBlock(src, x, y, scale);
            dst[x] = qRgba((s.r + n / 2) / n, (s.g + n / 2) / n, (s.b + n / 2) / n, (s.a + n / 2) / n);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

// Takes the maximum because an average could lose faint marks: a single sample of alpha 7 among 16
// would round to 0. The result suits toIndexed as a dither mask, where any non-zero value counts.
QImage coverage(const QImage& big, int scale)
{
    const QImage src = big.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.width() / scale, src.height() / scale, QImage::Format_Grayscale8);
    for (int y = 0; y < out.height(); ++y) {
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            int a = 0;
            for (int sy = 0; sy < scale; ++sy) {
                const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y * scale + sy));
                for (int sx = 0; sx < scale; ++sx)
                    a = std::max(a, qAlpha(row[x * scale + sx]));
            }
            dst[x] = uchar(a);
        }
    }
    return out;
}

namespace {

struct Entry {
    int rgb[3];
    int count;
};

// A weighted squared distance in which green counts most and red least. No root is taken, since
// only comparisons matter, and the largest value, 585225, fits an int easily.
int distance(const int a[3], QRgb b)
{
    const int dr = a[0] - qRed(b);
    const int dg = a[1] - qGreen(b);
    const int db = a[2] - qBlue(b);
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// The palette must not be empty. On a tie the lower index wins, which keeps the mapping
// repeatable.
int nearest(const QVector<QRgb>& palette, const int c[3])
{
    int best = 0;
    int bestD = distance(c, palette[0]);
    for (int i = 1; i < palette.size(); ++i) {
        const int d = distance(c, palette[i]);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

// Counts the distinct colours, splits them into boxes until there are enough, averages each box
// and then refines the averages. Boxes are index ranges into entries, so sorting inside one leaves
// the others intact.
QVector<QRgb> medianCutPalette(const QImage& source, int colours)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[row[x] | 0xFF000000u];
    }
    std::vector<Entry> entries;
    entries.reserve(std::size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        entries.push_back({{qRed(it.key()), qGreen(it.key()), qBlue(it.key())}, it.value()});
    // The hash order is not stable between runs: sort so that every later step sees the same sequence.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::lexicographical_compare(a.rgb, a.rgb + 3, b.rgb, b.rgb + 3);
    });
    // With few enough colours the palette is exact, sorted by red, green and blue, and may be
    // shorter than asked for. An empty picture gives an empty palette.
    if (int(entries.size()) <= colours) {
        QVector<QRgb> exact;
        for (const Entry& e : entries)
            exact.push_back(qRgb(e.rgb[0], e.rgb[1], e.rgb[2]));
        return exact;
    }

    struct Box {
        std::size_t begin, end;
        double score;
        int axis;
    };
    // Picks the channel with the widest weighted spread. Spreads of 100, 80 and 80 weigh about
    // 141, 160 and 139, so green is split; 400 pixels then score 160 × 160 × 20.
    auto measure = [&entries](Box& box) {
        int lo[3] = {255, 255, 255};
        int hi[3] = {0, 0, 0};
        long long count = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], entries[i].rgb[c]);
                hi[c] = std::max(hi[c], entries[i].rgb[c]);
            }
            count += entries[i].count;
        }
        const double weights[3] = {2, 4, 3};
        double best = -1;
        for (int c = 0; c < 3; ++c) {
            const double spread = double(hi[c] - lo[c]) * std::sqrt(weights[c]);
            if (spread > best) {
                best = spread;
                box.axis = c;
            }
        }
        // A box with one colour cannot be split, and -1 keeps it from being chosen.
        box.score = (box.end - box.begin > 1) ? best * best * std::sqrt(double(count)) : -1;
    };
    std::vector<Box> boxes{{0, entries.size(), 0, 0}};
    measure(boxes[0]);
    while (int(boxes.size()) < colours) {
        auto it =
            std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.score < b.score; });
        if (it->score <= 0)
            break;
        Box box = *it;
        const int axis = box.axis;
        // A stable sort fixes the order of colours with equal values on this axis, so the split
        // does not depend on the sort's implementation.
        std::stable_sort(entries.begin() + long(box.begin), entries.begin() + long(box.end),
                         [axis](const Entry& a, const Entry& b) { return a.rgb[axis] < b.rgb[axis]; });
        long long total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += entries[i].count;
        long long run = 0;
        std::size_t split = box.begin + 1;
        // Stops at the weighted median but before the last entry, so both halves keep at least one
        // colour. Counts 1, 1, 1, 9 never reach half of 12 in the loop, and the 9 is split off
        // alone.
        for (std::size_t i = box.begin; i < box.end - 1; ++i) {
            run += entries[i].count;
            split = i + 1;
            if (run * 2 >= total)
                break;
        }
        Box a{box.begin, split, 0, 0};
        Box b{split, box.end, 0, 0};
        measure(a);
        measure(b);
        *it = a;
        // Appending comes after the write through the iterator, because it may move the vector's
        // storage and leave the iterator dangling.
        boxes.push_back(b);
    }
    QVector<QRgb> palette;
    for (const Box& box : boxes) {
        double sum[3] = {0, 0, 0};
        double count = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += double(entries[i].rgb[c]) * entries[i].count;
            count += entries[i].count;
        }
        palette.push_back(
            qRgb(int(std::lround(sum[0] / count)), int(std::lround(sum[1] / count)), int(std::lround(sum[2] / count))));
    }
    // A few rounds of Lloyd refinement over the histogram pull the entries onto the real clusters.
    for (int round = 0; round < 4; ++round) {
        std::vector<double> acc(std::size_t(palette.size()) * 4, 0.0);
        for (const Entry& e : entries) {
            const int k = nearest(palette, e.rgb);
            for (int c = 0; c < 3; ++c)
                acc[std::size_t(k) * 4 + std::size_t(c)] += double(e.rgb[c]) * e.count;
            acc[std::size_t(k) * 4 + 3] += e.count;
        }
        // An entry that attracted no colours keeps its value, which avoids dividing by zero and
        // holds the palette size steady.
        for (int k = 0; k < palette.size(); ++k) {
            const double n = acc[std::size_t(k) * 4 + 3];
            if (n > 0)
                palette[k] = qRgb(int(std::lround(acc[std::size_t(k) * 4] / n)),
                                  int(std::lround(acc[std::size_t(k) * 4 + 1] / n)),
                                  int(std::lround(acc[std::size_t(k) * 4 + 2] / n)));
        }
    }
    return palette;
}

// Indices are stored in a byte, so the palette must have 1 to 256 entries. A dither mask has to
// cover the whole picture.
QImage toIndexed(const QImage& source, const QVector<QRgb>& palette, Dither dither, double strength,
                 const QImage* ditherMask)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    QImage out(w, h, QImage::Format_Indexed8);
    // Scan lines are padded to 4 bytes and the BMP writer copies the padding: zero it, or the files
    // would carry whatever the allocator left there.
    std::memset(out.bits(), 0, std::size_t(out.sizeInBytes()));
    out.setColorTable(palette);
    // Remembers the answer for each colour looked up, as a full palette search per pixel would
    // repeat much work.
    QHash<QRgb, uchar> cache;
    auto lookup = [&](const int c[3]) {
        const QRgb key = qRgb(c[0], c[1], c[2]);
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
        const auto k = uchar(nearest(palette, c));
        cache.insert(key, k);
        return k;
    };
    // The 16 thresholds become offsets from -7.5/16 to +7.5/16 that sum to zero, so average
    // brightness holds. Strength is the spread in colour levels: 32 shifts a channel by -15 to
    // +15.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Two rows of carried error, used in turn. Pixel x is kept in cell x + 1, and the spare cell
    // at each end takes error pushed past the edge without a test.
    std::vector<double> err(std::size_t(w + 2) * 3 * 2, 0.0);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        double* cur = &err[std::size_t(y % 2) * std::size_t(w + 2) * 3];
        double* nxt = &err[std::size_t((y + 1) % 2) * std::size_t(w + 2) * 3];
        // This half held the current row's errors one line ago and must be emptied before new ones
        // are added.
        std::fill(nxt, nxt + std::size_t(w + 2) * 3, 0.0);
        for (int x = 0; x < w; ++x) {
            // A pixel outside the mask neither takes in nor passes on error, so flat areas keep
            // their plain nearest colour.
            const bool dithered =
                dither != Dither::None && (ditherMask == nullptr || qGray(ditherMask->pixel(x, y)) > 0);
            double v[3] = {double(qRed(row[x])), double(qGreen(row[x])), double(qBlue(row[x]))};
            if (dithered && dither == Dither::Ordered) {
                const double offset = (bayer[y & 3][x & 3] - 7.5) / 16.0 * strength;
                for (double& c : v)
                    c += offset;
            } else if (dithered && dither == Dither::FloydSteinberg) {
                for (int c = 0; c < 3; ++c)
                    v[c] += cur[std::size_t(x + 1) * 3 + std::size_t(c)] * strength;
            }
            int c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = std::clamp(int(std::lround(v[i])), 0, 255);
            const uchar k = lookup(c);
            dst[x] = k;
            if (dithered && dither == Dither::FloydSteinberg) {
                const QRgb chosen = palette[k];
                const double e[3] = {v[0] - qRed(chosen), v[1] - qGreen(chosen), v[2] - qBlue(chosen)};
                for (int i = 0; i < 3; ++i) {
                    // Cell x + 2 is the right-hand neighbour. An error of 16 sends 7 to the right,
                    // then 3, 5 and 1 to the pixels below left, below and below right.
                    cur[std::size_t(x + 2) * 3 + std::size_t(i)] += e[i] * 7 / 16;
                    nxt[std::size_t(x) * 3 + std::size_t(i)] += e[i] * 3 / 16;
                    nxt[std::size_t(x + 1) * 3 + std::size_t(i)] += e[i] * 5 / 16;
                    nxt[std::size_t(x + 2) * 3 + std::size_t(i)] += e[i] * 1 / 16;
                }
            }
        }
    }
    return out;
}

QImage quantise(const QImage& rgb, int colours, Dither dither, double strength)
{
    return toIndexed(rgb, medianCutPalette(rgb, colours), dither, strength);
}

namespace {
// Null until a font has loaded. Being local to the function, it is created on first use.
std::unique_ptr<QRawFont>& rawFont()
{
    static std::unique_ptr<QRawFont> font;
    return font;
}
}  // namespace

// A file that cannot be opened or is not a usable font leaves the previous state untouched and
// reports nothing; fontLoaded tells the caller. The size of 100 is only a start, since the text
// functions set their own.
void setFontFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    auto font = std::make_unique<QRawFont>(file.readAll(), 100.0, QFont::PreferNoHinting);
    if (font->isValid())
        rawFont() = std::move(font);
}

bool fontLoaded()
{
    return rawFont() != nullptr;
}

// Needs a loaded font, as the pointer is not tested. Setting the size alters the shared font, so
// each text function sets it before measuring.
QPainterPath textPath(const QString& text, double pixelSize, QPointF origin)
{
    QPainterPath path;
    QRawFont& font = *rawFont();
    font.setPixelSize(pixelSize);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF pen = origin;
    for (int i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

// Adds up the same advances that textPath steps by, so a measured width matches the drawn text.
// Empty text measures 0.
double textWidth(const QString& text, double pixelSize)
{
    QRawFont& font = *rawFont();
    font.setPixelSize(pixelSize);
    double w = 0;
    for (const QPointF& a : font.advancesForGlyphIndexes(font.glyphIndexesForString(text)))
        w += a.x();
    return w;
}

void drawOutlinedText(QPainter& p, const QString& text, QPointF centre, double pixelSize, const QColor& fill,
                      const QColor& outline, double outlineWidth)
{
    const double w = textWidth(text, pixelSize);
    // Cap height of a sans face is about 0.72 em: centre on that, not on the em box.
    const QPainterPath path = textPath(text, pixelSize, {centre.x() - w / 2, centre.y() + pixelSize * 0.36});
    p.save();
    // The ring goes first and the fill then covers its inner half, so an outline width of 4 shows
    // 2 outside the letters.
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

}  // namespace klunk::art
