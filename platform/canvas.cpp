#include "platform/canvas.h"

#include "colours/contrast.h"
#include "platform/colour.h"
#include "platform/display_scale.h"
#include "platform/high_contrast.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace klunk {

int RoundPixel(double v)
{
    return int(std::nearbyint(v));  // default rounding mode: halves to even
}

Canvas::Canvas(int width, int height, uint32_t background) : Canvas(width, height, background, DisplayScale()) {}

Canvas::Canvas(int width, int height, uint32_t background, int scale)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_blank(background), m_scale(std::max(scale, 1)),
      m_back(background)
{
    touchAll();
}

void Canvas::allocate() const
{
    m_image = QImage(m_width * m_scale, m_height * m_scale, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(m_scale);
    if (m_row.isNull()) {
        m_image.fill(ToQColor(m_blank));
        return;
    }
    for (int y = 0; y < m_image.height(); ++y)
        std::memcpy(m_image.scanLine(y), m_row.constScanLine(0), std::size_t(m_row.width()) * sizeof(QRgb));
    m_row = QImage();
}

namespace {
// The device pixels in which two images of one size and format differ, as the logical block
// that holds them; empty when they are alike.
QRect ChangedBlock(const QImage& before, const QImage& after, int scale)
{
    const int width = after.width();
    const int height = after.height();
    const std::size_t rowBytes = std::size_t(width) * sizeof(QRgb);
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        int first = 0;
        while (a[first] == b[first])
            ++first;
        int last = width - 1;
        while (a[last] == b[last])
            --last;
        top = top < 0 ? y : top;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left / scale, top / scale), QPoint(right / scale, bottom / scale));
}
}  // namespace

void Canvas::adopt(QImage image)
{
    // Shapes still gathered belong to the surface being replaced; the layer has its size.
    settle();
    m_layer = QImage();
    m_row = QImage();
    // A picture that follows another of its size (the frames of an animation) changes only where
    // the two differ: that is all a window must repaint.
    const bool sameShape = !m_image.isNull() && image.size() == m_image.size() && image.format() == m_image.format() &&
                           image.format() == QImage::Format_RGB32;
    const QRect changed = sameShape ? ChangedBlock(m_image, image, m_scale) : QRect();
    m_image = std::move(image);
    m_width = std::max(1, m_image.width() / m_scale);
    m_height = std::max(1, m_image.height() / m_scale);
    if (sameShape)
        touch(changed);
    else
        touchAll();
}

void Canvas::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == this->width() && height == this->height())
        return;
    if (isBlank() && m_blank == m_back) {
        // Old and new area alike are the background: still nothing to hold.
        m_width = width;
        m_height = height;
        touchAll();
        return;
    }
    QImage next(width * m_scale, height * m_scale, QImage::Format_RGB32);
    next.setDevicePixelRatio(m_scale);
    next.fill(ToQColor(m_back));
    QPainter p(&next);
    p.drawImage(QPoint(0, 0), surface());
    p.end();
    adopt(std::move(next));
}

void Canvas::setPicture(const QImage& picture)
{
    m_texts.clear();
    const int pictureScale = std::max(1, qRound(picture.devicePixelRatio()));
    if (pictureScale == m_scale) {
        adopt(picture.convertToFormat(QImage::Format_RGB32));
        return;
    }
    const int w = std::max(1, picture.width() / pictureScale);
    const int h = std::max(1, picture.height() / pictureScale);
    if (pictureScale == 1) {
        // A design picture: Qt's fast scaling by a whole factor is exactly pixel replication.
        QImage enlarged = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(w * m_scale, h * m_scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        enlarged.setDevicePixelRatio(m_scale);
        adopt(std::move(enlarged));
        return;
    }
    QImage surface(w * m_scale, h * m_scale, QImage::Format_RGB32);
    surface.setDevicePixelRatio(m_scale);
    surface.fill(ToQColor(m_back));
    adopt(std::move(surface));
    copyFrom(picture, 0, 0, w, h, 0, 0, w, h, CopyOp::Copy);
}

QImage Canvas::logicalImage() const
{
    if (m_scale == 1)
        return surface();
    QImage out(width(), height(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(surface().constScanLine(y * m_scale));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            to[x] = from[x * m_scale];
    }
    return out;
}

QImage Canvas::snapshot(int x, int y, int w, int h) const
{
    return surface().copy(x * m_scale, y * m_scale, w * m_scale, h * m_scale);
}

void Canvas::setFontPointSize(double points)
{
    m_font.setPointSizeF(points > 0 ? points : 1);
}

void Canvas::clear()
{
    m_image = QImage();
    m_row = QImage();
    m_layer = QImage();
    m_layerBox = QRect();
    m_blank = m_back;
    touchAll();
    m_x = 0;
    m_y = 0;
    m_texts.clear();
}

void Canvas::setupPen(QPainter& p, uint32_t colour, int width) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ToQColor(colour), width <= 1 ? 0 : width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (m_mode == DrawMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

// The first pixel from `x` on of a row of `w` that is not all-zero, or `w`; looks at four at a time.
static int NextTouched(const QRgb* row, int x, int w)
{
    for (; x + 4 <= w; x += 4) {
        uint64_t a, b;
        std::memcpy(&a, row + x, 8);
        std::memcpy(&b, row + x + 2, 8);
        if ((a | b) != 0)
            break;
    }
    while (x < w && row[x] == 0)
        ++x;
    return x;
}

// Carries the touched (not all-zero) pixels of the `part` of a 1:1 layer into `device` as blocks of
// `s` x `s`, the part's top left landing on logical pixel `at`.
static void EnlargeTouched(const QRgb* layer, qsizetype layerStride, QRect part, QImage& device, QPoint at, int s)
{
    uchar* const bits = device.bits();
    const qsizetype stride = device.bytesPerLine();
    const int w = part.width();
    for (int y = 0; y < part.height(); ++y) {
        const QRgb* l =
            reinterpret_cast<const QRgb*>(reinterpret_cast<const uchar*>(layer) + (part.y() + y) * layerStride) +
            part.x();
        QRgb* const row = reinterpret_cast<QRgb*>(bits + qsizetype(at.y() + y) * s * stride) + at.x() * s;
        for (int x = NextTouched(l, 0, w); x < w; x = NextTouched(l, x, w)) {
            // A run of touched pixels: enlarged into the first device row, then copied to the others.
            const int first = x;
            QRgb* d = row + first * s;
            if (s == 2) {
                // The common factor, two device pixels in one store.
                for (; x < w && l[x] != 0; ++x, d += 2) {
                    const uint64_t v = l[x] | 0xff000000u;
                    const uint64_t pair = v | v << 32;
                    std::memcpy(d, &pair, 8);
                }
            }
            for (; x < w && l[x] != 0; ++x, d += s)
                std::fill_n(d, s, l[x] | 0xff000000u);
            const int run = (x - first) * s;
            for (int dy = 1; dy < s; ++dy)
                std::copy_n(row + first * s, run,
                            reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(row) + dy * stride) + first * s);
        }
    }
}

void Canvas::settleLayer() const
{
    const QRect box = std::exchange(m_layerBox, QRect());
    const auto* layer = reinterpret_cast<const QRgb*>(m_layer.constBits());
    EnlargeTouched(layer, m_layer.bytesPerLine(), box, pixels(), box.topLeft(), m_scale);
    // Clear for the next shapes.
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_layer.scanLine(y)) + box.x(), box.width(), 0u);
}

void Canvas::setDeferShapes(bool on)
{
    m_deferShapes = on;
    if (!on) {
        settle();
        m_layer = QImage();
    }
}

// Shapes are drawn as on a 1:1 surface and then carried into the device pixels block by block.
template <class Draw> void Canvas::drawShape(QRect box, Draw draw)
{
    if (m_scale == 1) {
        touch(box & QRect(0, 0, width(), height()));
        QPainter p(&surface());
        draw(p);
        return;
    }
    box &= QRect(0, 0, width(), height());
    if (box.isEmpty())
        return;
    touch(box);
    const int s = m_scale;
    if (m_mode == DrawMode::Copy) {
        // Copying, every pixel the shape touches takes its pen or brush colour outright: one drawing over
        // a clear layer tells which pixels those are and their colours.
        if (m_deferShapes) {
            if (m_layer.isNull()) {
                m_layer = QImage(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
                m_layer.fill(Qt::transparent);
            }
            QPainter p(&m_layer);
            p.setClipRect(box);
            draw(p);
            m_layerBox |= box;
            return;
        }
        // The layer's memory is kept for the next shape: a chart draws a thousand of them.
        static std::vector<QRgb> scratch;
        const int w = box.width();
        scratch.assign(std::size_t(w) * std::size_t(box.height()), 0);
        {
            QImage layer(reinterpret_cast<uchar*>(scratch.data()), w, box.height(), qsizetype(w) * 4,
                         QImage::Format_ARGB32_Premultiplied);
            QPainter p(&layer);
            p.translate(-box.x(), -box.y());
            draw(p);
        }
        EnlargeTouched(scratch.data(), qsizetype(w) * 4, QRect(QPoint(0, 0), box.size()), surface(), box.topLeft(), s);
        return;
    }
    uchar* const bits = surface().bits();
    const qsizetype stride = surface().bytesPerLine();
    // The first device row of the logical pixel (x, y) of the box.
    auto deviceRow = [&](int x, int y, int dy) {
        return reinterpret_cast<QRgb*>(bits + qsizetype((box.y() + y) * s + dy) * stride) + (box.x() + x) * s;
    };
    // Drawing twice, over all-zero and over all-one bits, tells for every bit of every logical pixel
    // whether the shape kept, cleared, set or inverted it (copy, not-xor and their overlaps are all
    // bitwise), so each block gets exactly that, and fine text beneath an inverted block survives.
    QImage zeros(box.size(), QImage::Format_RGB32);
    QImage ones(box.size(), QImage::Format_RGB32);
    zeros.fill(0xff000000u);
    ones.fill(0xffffffffu);
    for (QImage* layer : {&zeros, &ones}) {
        QPainter p(layer);
        p.translate(-box.x(), -box.y());
        draw(p);
    }
    for (int y = 0; y < box.height(); ++y) {
        const auto* z = reinterpret_cast<const QRgb*>(zeros.constScanLine(y));
        const auto* o = reinterpret_cast<const QRgb*>(ones.constScanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            const QRgb a = z[x] & 0xffffffu;
            const QRgb b = o[x] & 0xffffffu;
            if (a == 0 && b == 0xffffffu)
                continue;  // untouched
            const QRgb keep = ~a & b, invert = a & ~b, set = a & b;
            for (int dy = 0; dy < s; ++dy) {
                QRgb* d = deviceRow(x, y, dy);
                for (int dx = 0; dx < s; ++dx)
                    d[dx] = (d[dx] & keep) | (~d[dx] & invert) | set | 0xff000000u;
            }
        }
    }
}

// The logical pixels a shape may touch: its corners widened by the pen.
static QRect ShapeBox(int x1, int y1, int x2, int y2, int penWidth)
{
    const int m = penWidth + 1;
    return QRect(QPoint(std::min(x1, x2) - m, std::min(y1, y2) - m),
                 QPoint(std::max(x1, x2) + m, std::max(y1, y2) + m));
}

// The logical pixels a pie slice may touch: the centre and the arc from `start` over `span` (both in
// 1/16 degree), widened by the pen. A thin slice touches far less than its whole circle.
static QRect SliceBox(QRect circle, int start, int span, int penWidth)
{
    if (std::abs(span) >= 360 * 16)
        return ShapeBox(circle.left(), circle.top(), circle.right(), circle.bottom(), penWidth);
    const double cx = circle.x() + circle.width() / 2.0, cy = circle.y() + circle.height() / 2.0;
    const double rx = circle.width() / 2.0, ry = circle.height() / 2.0;
    double left = cx, right = cx, top = cy, bottom = cy;
    auto take = [&](double sixteenths) {
        const double a = sixteenths / 16.0 * std::numbers::pi / 180.0;
        const double x = cx + rx * std::cos(a), y = cy - ry * std::sin(a);  // y grows downwards
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    const int from = std::min(start, start + span), to = std::max(start, start + span);
    take(from);
    take(to);
    // The arc's outermost points: every quarter mark it passes.
    for (int quarter = int(std::floor(from / (90.0 * 16))) + 1; quarter * 90 * 16 < to; ++quarter)
        take(quarter * 90 * 16);
    // The rasteriser's own rounding of the curve may reach a pixel past the exact figures.
    return ShapeBox(int(std::floor(left)) - 1, int(std::floor(top)) - 1, int(std::ceil(right)) + 1,
                    int(std::ceil(bottom)) + 1, penWidth);
}

void Canvas::line(double x1, double y1, double x2, double y2, uint32_t colour)
{
    const QPoint a(RoundPixel(x1), RoundPixel(y1)), b(RoundPixel(x2), RoundPixel(y2));
    drawShape(ShapeBox(a.x(), a.y(), b.x(), b.y(), m_lineWidth), [&](QPainter& p) {
        setupPen(p, colour, m_lineWidth);
        p.drawLine(a, b);
    });
    m_x = x2;
    m_y = y2;
}

static QRect CornersRect(double x1, double y1, double x2, double y2)
{
    const int ax = RoundPixel(x1), ay = RoundPixel(y1), bx = RoundPixel(x2), by = RoundPixel(y2);
    return QRect(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
}

void Canvas::rectangle(double x1, double y1, double x2, double y2, uint32_t colour)
{
    const QRect r = CornersRect(x1, y1, x2, y2);
    drawShape(ShapeBox(r.left(), r.top(), r.right(), r.bottom(), m_lineWidth), [&](QPainter& p) {
        setupPen(p, colour, m_lineWidth);
        p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    });
    m_x = x2;
    m_y = y2;
}

void Canvas::filledRectangle(double x1, double y1, double x2, double y2, uint32_t colour)
{
    const QRect box = CornersRect(x1, y1, x2, y2) & QRect(0, 0, width(), height());
    if (m_image.isNull() && m_layerBox.isEmpty() && m_mode == DrawMode::Copy && box.top() == 0 &&
        box.bottom() == height() - 1) {
        // A band over the whole height keeps every row alike: one row holds them all.
        if (m_row.isNull()) {
            m_row = QImage(m_width * m_scale, 1, QImage::Format_RGB32);
            m_row.fill(ToQColor(m_blank));
        }
        auto* row = reinterpret_cast<QRgb*>(m_row.scanLine(0));
        std::fill(row + box.left() * m_scale, row + (box.right() + 1) * m_scale, ToQColor(colour).rgb());
        touch(box);
        m_x = x2;
        m_y = y2;
        return;
    }
    // Whole logical pixels: the painter's scale turns them into whole blocks.
    QPainter p(&surface());
    if (m_mode == DrawMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const QRect r = CornersRect(x1, y1, x2, y2);
    p.fillRect(r, ToQColor(colour));
    touch(r);
    m_x = x2;
    m_y = y2;
}

void Canvas::circle(double cx, double cy, double radius)
{
    const QPoint c(RoundPixel(cx), RoundPixel(cy));
    const int r = RoundPixel(radius);
    drawShape(ShapeBox(c.x() - r, c.y() - r, c.x() + r, c.y() + r, m_lineWidth), [&](QPainter& p) {
        setupPen(p, m_fore, m_lineWidth);
        p.setBrush(m_filled ? QBrush(ToQColor(m_fill)) : Qt::NoBrush);
        p.drawEllipse(c, r, r);
    });
    m_x = cx;
    m_y = cy;
}

void Canvas::pie(double cx, double cy, double radius, double a0, double a1)
{
    const QPoint c(RoundPixel(cx), RoundPixel(cy));
    const int r = RoundPixel(radius);
    const QRect box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt counts angles in 1/16 degree, counter-clockwise from 3 o'clock, as we do.
    const double toSixteenths = 180.0 / std::numbers::pi * 16.0;
    const int start = int(std::lround(a0 * toSixteenths));
    const int span = int(std::lround((a1 - a0) * toSixteenths));
    drawShape(SliceBox(box, start, span, m_lineWidth), [&](QPainter& p) {
        setupPen(p, m_fore, m_lineWidth);
        p.setBrush(m_filled ? QBrush(ToQColor(m_fill)) : Qt::NoBrush);
        p.drawPie(box, start, span);
    });
    m_x = cx;
    m_y = cy;
}

int Canvas::textWidth(const QString& text) const
{
    return QFontMetrics(m_font).horizontalAdvance(text);
}

int Canvas::textHeight() const
{
    return QFontMetrics(m_font).height();
}

namespace {
std::function<void(const Canvas&, const QRect&, uint32_t)> g_textDrawn;
}  // namespace

void Canvas::setTextDrawnHook(std::function<void(const Canvas&, const QRect&, uint32_t)> hook)
{
    g_textDrawn = std::move(hook);
}

uint32_t Canvas::readableTextColour(const QRect& box, uint32_t colour, std::optional<uint32_t>& halo) const
{
    // The colours behind the letters, each once.
    std::vector<uint32_t> behind;
    const QRect inside = box & QRect(0, 0, width(), height());
    if (isBlank() || inside.isEmpty()) {
        behind.push_back(m_blank & 0xffffff);
    } else {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (const uint32_t c = point(x, y) & 0xffffff;
                    std::find(behind.begin(), behind.end(), c) == behind.end())
                    behind.push_back(c);
    }
    auto worstAgainst = [&](uint32_t text) {
        return *std::min_element(behind.begin(), behind.end(), [&](uint32_t a, uint32_t b) {
            return ContrastRatio(text, a) < ContrastRatio(text, b);
        });
    };
    const uint32_t lifted = ReadableColour(colour, worstAgainst(colour));
    if (ContrastRatio(lifted, worstAgainst(lifted)) >= kContrastFloor)
        return lifted;
    // Over a picture of both light and dark parts no one colour stands out from all of it: the letters get a
    // rim of black or white, whichever is further from the text, one design pixel wide.
    halo = RelativeLuminance(lifted) > 0.18 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    return ReadableColour(colour, *halo);
}

void Canvas::drawText(double x, double y, const QString& text, uint32_t colour)
{
    const QFontMetrics fm(m_font);
    const QPoint at(RoundPixel(x), RoundPixel(y));
    const QRect box(at, QSize(fm.horizontalAdvance(text), fm.height()));
    std::optional<uint32_t> halo;
    if (HighContrast() && m_mode == DrawMode::Copy)
        colour = readableTextColour(box, colour, halo);
    QPainter p(&surface());
    p.setFont(m_font);
    if (m_mode == DrawMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const QPointF baseline(at.x(), at.y() + fm.ascent());
    if (halo) {
        // Under the letters too, so no letter pixel ever stands on the picture.
        p.setPen(ToQColor(*halo));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                p.drawText(baseline + QPointF(dx, dy), text);
    }
    if (g_textDrawn) {
        p.end();
        g_textDrawn(*this, box, colour);
        p.begin(&surface());
        p.setFont(m_font);
        if (m_mode == DrawMode::NotXor)
            p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    }
    p.setPen(ToQColor(colour));
    p.drawText(baseline, text);
    p.end();
    // Italic and bold faces reach past their advance: widen by a line height (and the rim).
    const int rim = halo ? 1 : 0;
    touch(box.adjusted(-fm.height() - rim, -1 - rim, fm.height() + rim, 1 + rim));
    // A text drawn where another began stands for it (a clock, a count); the same text inverted again in place
    // is taken off the screen.
    const auto there = std::find_if(m_texts.begin(), m_texts.end(),
                                    [&](const DrawnText& t) { return t.x == at.x() && t.y == at.y(); });
    const bool erased = m_mode == DrawMode::NotXor && there != m_texts.end() && there->text == text;
    if (there != m_texts.end())
        m_texts.erase(there);
    if (erased || text.trimmed().isEmpty())
        return;
    // A surface drawn on for ever without a clear keeps only its latest texts.
    constexpr std::size_t kMostTexts = 4096;
    if (m_texts.size() >= kMostTexts)
        m_texts.erase(m_texts.begin());
    m_texts.push_back({at.x(), at.y(), text});
}

QStringList Canvas::textLines() const
{
    std::vector<int> heights;
    for (const DrawnText& t : m_texts)
        if (std::find(heights.begin(), heights.end(), t.y) == heights.end())
            heights.push_back(t.y);
    QStringList lines;
    for (const int y : heights) {
        std::vector<const DrawnText*> row;
        for (const DrawnText& t : m_texts)
            if (t.y == y)
                row.push_back(&t);
        std::stable_sort(row.begin(), row.end(), [](const DrawnText* a, const DrawnText* b) { return a->x < b->x; });
        QStringList parts;
        for (const DrawnText* t : row)
            parts << t->text.simplified();
        lines << parts.join(QLatin1Char(' '));
    }
    return lines;
}

void Canvas::print(const QString& text, double lineStartX)
{
    if (!text.isEmpty())
        drawText(m_x, m_y, text, m_fore);
    m_x = lineStartX;
    m_y += textHeight();
}

void Canvas::printInline(const QString& text)
{
    drawText(m_x, m_y, text, m_fore);
    m_x += textWidth(text);
}

uint32_t Canvas::point(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0xffffffffu;  // outside the surface, as the old toolkit answered -1
    if (isBlank())
        return m_blank;
    if (const QImage* row = repeatedRow())
        return FromQRgb(row->pixel(x * m_scale, 0));
    return FromQRgb(surface().pixel(x * m_scale, y * m_scale));
}

void Canvas::setPoint(int x, int y, uint32_t colour)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    const QRgb rgb = ToQColor(colour).rgb();
    touch(QRect(x, y, 1, 1));
    for (int dy = 0; dy < m_scale; ++dy) {
        auto* d = reinterpret_cast<QRgb*>(surface().scanLine(y * m_scale + dy)) + x * m_scale;
        std::fill(d, d + m_scale, rgb);
    }
}

namespace {
// Nearest-neighbour: the source pixel under the centre of each destination pixel.
int Nearest(int i, int count, int sourceCount)
{
    return int((2LL * i + 1) * sourceCount / (2LL * count));
}
}  // namespace

void Canvas::copyFrom(const QImage& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh, CopyOp op)
{
    if (w == 0 || h <= 0 || sw <= 0 || sh <= 0 || src.isNull())
        return;
    const QImage source = src.format() == QImage::Format_RGB32 ? src : src.convertToFormat(QImage::Format_RGB32);
    const int ss = std::max(1, qRound(source.devicePixelRatio()));
    const int s = m_scale;
    const int span = std::abs(w);
    const bool mirrored = w < 0;

    if (!mirrored && w == sw && h == sh && ss == s) {
        // Block for block: the painter copies device pixels one to one, fine text included.
        QPainter p(&surface());
        switch (op) {
        case CopyOp::Copy: break;
        case CopyOp::And: p.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
        case CopyOp::Or: p.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
        }
        p.drawImage(QRect(x, y, w, h), source, QRect(sx * ss, sy * ss, sw * ss, sh * ss));
        touch(QRect(x, y, w, h));
        return;
    }

    // Stretched, mirrored or between scales: every device pixel takes the source pixel that the
    // same logical mapping picks, so the result is the 1:1 result enlarged, block for block.
    const int left = mirrored ? x - span : x;
    const QRect target = QRect(left * s, y * s, span * s, h * s) & QRect(0, 0, width() * s, height() * s);
    if (target.isEmpty())
        return;
    touch(QRect(left, y, span, h));
    std::vector<int> columns(std::size_t(target.width()));
    for (int c = 0; c < target.width(); ++c) {
        const int px = target.left() + c;
        const int offset = px / s - left;
        const int i = mirrored ? span - 1 - offset : offset;
        int sub = (px % s) * ss / s;
        if (mirrored)
            sub = ss - 1 - sub;
        const int column = (sx + Nearest(i, span, sw)) * ss + sub;
        columns[std::size_t(c)] = column >= 0 && column < source.width() ? column : -1;
    }
    // One loop per operation, so the inner loop carries no choice.
    auto rows = [&](auto apply) {
        for (int r = 0; r < target.height(); ++r) {
            const int py = target.top() + r;
            const int row = (sy + Nearest(py / s - y, h, sh)) * ss + (py % s) * ss / s;
            if (row < 0 || row >= source.height())
                continue;
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row));
            auto* to = reinterpret_cast<QRgb*>(surface().scanLine(py)) + target.left();
            const int* column = columns.data();
            for (int c = 0; c < target.width(); ++c)
                if (column[c] >= 0)
                    apply(to[c], from[column[c]]);
        }
    };
    switch (op) {
    case CopyOp::Copy: rows([](QRgb& d, QRgb v) { d = v; }); break;
    case CopyOp::And: rows([](QRgb& d, QRgb v) { d &= v; }); break;
    case CopyOp::Or: rows([](QRgb& d, QRgb v) { d |= v; }); break;
    }
}

void Canvas::copyFrom(const QImage& src, int x, int y, CopyOp op)
{
    const int ss = std::max(1, qRound(src.devicePixelRatio()));
    const int w = src.width() / ss, h = src.height() / ss;
    copyFrom(src, x, y, w, h, 0, 0, w, h, op);
}

}  // namespace klunk
