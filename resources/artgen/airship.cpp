// The airship of the clock window and its mask, made together so that they match pixel for pixel.

#include "resources/airship_art.h"

#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace klunk::art {

namespace {

constexpr int kSize = 100;
constexpr int kScale = 4;

// Envelope outline: a full round nose to the right, tapering towards the tail.
QPainterPath envelopePath()
{
    const double cx = 56, cy = 46, front = 42, back = 46, b = 19.5;
    QPolygonF top, bottom;
    for (int i = 0; i <= 120; ++i) {
        const double t = -1 + 2.0 * i / 120;  // -1 tail .. 1 nose
        const double x = cx + (t < 0 ? t * back : t * front);
        const double u = std::abs(t);
        const double h =
            t < 0 ? b * std::pow(std::max(0.0, 1 - std::pow(u, 2.2)), 0.62) : b * std::sqrt(std::max(0.0, 1 - u * u));
        top << QPointF(x, cy - h);
        bottom << QPointF(x, cy + h);
    }
    QPainterPath path;
    path.moveTo(top[0]);
    for (const QPointF& p : top)
        path.lineTo(p);
    for (int i = bottom.size() - 1; i >= 0; --i)
        path.lineTo(bottom[i]);
    path.closeSubpath();
    return path;
}

void balloon(QPainter& p, QPointF c, double r, const QColor& colour, QPointF tie)
{
    p.setPen(QPen(QColor(230, 230, 230), 1.1, Qt::SolidLine, Qt::RoundCap));
    QPainterPath string;
    string.moveTo(c + QPointF(0, r * 1.1));
    string.quadTo(c + QPointF(-2, r * 1.1 + 4), tie);
    p.setBrush(Qt::NoBrush);
    p.drawPath(string);
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
    g.setColorAt(0, colour.lighter(175));
    g.setColorAt(0.45, colour);
    g.setColorAt(1, colour.darker(170));
    p.setPen(QPen(colour.darker(220), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r * 0.9, r * 1.08);
    QPolygonF knot;
    knot << c + QPointF(-1.2, r * 1.2) << c + QPointF(1.2, r * 1.2) << c + QPointF(0, r * 1.0);
    p.setBrush(colour.darker(130));
    p.drawPolygon(knot);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.45), r * 0.18, r * 0.28);
}

}  // namespace

QVector<Picture> airship()
{
    const ArtRect panel = kAirshipTimePanel;
    const QRect windows[kAirshipWindowCount] = {QRect(36, 71, 6, 5), QRect(45, 71, 6, 5), QRect(54, 71, 6, 5)};
    const QColor pink(234, 72, 104);
    const QPainterPath envelope = envelopePath();

    Canvas c(kSize, kSize, kScale);
    QPainter p;
    beginPainter(p, c);

    // Balloons tied along the top, behind the envelope so their strings disappear into it.
    balloon(p, QPointF(38, 13), 7.5, QColor(226, 30, 36), QPointF(40, 30));
    balloon(p, QPointF(54, 9), 7.5, QColor(40, 176, 60), QPointF(54, 28));
    balloon(p, QPointF(70, 13), 7.5, QColor(40, 90, 230), QPointF(68, 29));

    // Tail fins: tall ones up and down, and a flat one straight back.
    const QColor fin(196, 40, 70);
    auto drawFin = [&](const QPainterPath& path) {
        const QRectF box = path.boundingRect();
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, fin.lighter(140));
        g.setColorAt(1, fin.darker(130));
        p.setPen(QPen(QColor(110, 16, 40), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(path);
    };
    // Swept, rounded fins; the upper one's tip carries a white light.
    for (int side : {-1, 1}) {
        auto at = [side](double x, double y) { return QPointF(x, 46 + side * (y - 46)); };
        QPainterPath f;
        f.moveTo(at(35, 33));
        f.quadTo(at(24, 17), at(6.5, 7.5));
        f.quadTo(at(2.5, 7), at(2.8, 10.5));
        f.quadTo(at(5, 24), at(21, 37.5));
        f.closeSubpath();
        drawFin(f);
        // A stripe across each fin.
        p.setPen(QPen(QColor(255, 210, 90), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(9.5, 11.5), at(13.5, 11.2));
    }
    QPainterPath tailFin;
    tailFin.moveTo(20, 43.5);
    tailFin.quadTo(QPointF(8, 41), QPointF(2.5, 42.5));
    tailFin.lineTo(2.5, 49.5);
    tailFin.quadTo(QPointF(8, 51), QPointF(20, 48.5));
    tailFin.closeSubpath();
    drawFin(tailFin);

    // Gondola struts and the gondola.
    p.setPen(QPen(QColor(150, 150, 160), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(38, 62), QPointF(35, 69));
    p.drawLine(QPointF(58, 62), QPointF(61, 69));
    QPainterPath gondola;
    gondola.moveTo(30, 69);
    gondola.lineTo(67, 69);
    gondola.quadTo(QPointF(66, 79), QPointF(58, 80.5));
    gondola.lineTo(38, 80.5);
    gondola.quadTo(QPointF(30, 79), QPointF(30, 69));
    QLinearGradient gg(QPointF(0, 69), QPointF(0, 81));
    gg.setColorAt(0, QColor(196, 132, 70));
    gg.setColorAt(1, QColor(110, 66, 30));
    p.setPen(QPen(QColor(70, 40, 16), 0.8));
    p.setBrush(gg);
    p.drawPath(gondola);
    p.setPen(QPen(QColor(250, 200, 70), 1.0));
    p.drawLine(QPointF(30.5, 69.5), QPointF(66.5, 69.5));
    // A little propeller at the back of the gondola.
    p.setPen(QPen(QColor(90, 90, 100), 1.2));
    p.drawLine(QPointF(30, 74), QPointF(26, 74));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(QPointF(25.5, 71), 1.2, 3.2);
    p.drawEllipse(QPointF(25.5, 77), 1.2, 3.2);

    // The envelope, shaded round, with seams running nose to tail.
    QRadialGradient eg(QPointF(66, 34), 52);
    eg.setColorAt(0, QColor(255, 190, 205));
    eg.setColorAt(0.35, pink);
    eg.setColorAt(1, QColor(130, 22, 52));
    p.setPen(QPen(QColor(110, 16, 40), 0.9));
    p.setBrush(eg);
    p.drawPath(envelope);
    p.save();
    p.setClipPath(envelope);
    p.setPen(QPen(QColor(170, 40, 74), 0.6));
    p.setBrush(Qt::NoBrush);
    for (double k : {-0.6, -0.2, 0.2, 0.6}) {
        QPainterPath seam;
        seam.moveTo(8, 46);
        seam.cubicTo(QPointF(30, 46 + k * 40), QPointF(80, 46 + k * 40), QPointF(99, 46));
        p.drawPath(seam);
    }
    // A bright shine along the top and a gold nose cap.
    p.setPen(QPen(QColor(255, 226, 232, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath shine;
    shine.moveTo(40, 31);
    shine.quadTo(QPointF(70, 27), QPointF(88, 35));
    p.drawPath(shine);
    p.restore();
    QRadialGradient nose(QPointF(95, 44), 5);
    nose.setColorAt(0, QColor(255, 240, 170));
    nose.setColorAt(1, QColor(210, 150, 30));
    p.setPen(QPen(QColor(130, 80, 10), 0.6));
    p.setBrush(nose);
    p.drawEllipse(QPointF(96.5, 46), 2.8, 4.2);
    // A frame around the time panel.
    p.setPen(QPen(QColor(250, 200, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(panel.x - 0.8, panel.y - 0.8, panel.width + 1.6, panel.height + 1.6), 1.5, 1.5);
    p.end();

    // Decide each pixel: ship where at least half of it is covered.
    QImage ship(kSize, kSize, QImage::Format_RGB32);
    QImage mask(kSize, kSize, QImage::Format_Indexed8);
    std::memset(mask.bits(), 0, std::size_t(mask.sizeInBytes()));  // padding too: the file's bytes never vary
    // The standard sixteen colours; the mask uses only black (0) and white (15).
    mask.setColorTable({qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
                        qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),
                        qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255),
                        qRgb(255, 255, 255)});
    const QImage colour = downsample(c.image, kScale, Qt::black);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int alpha = 0;
            for (int sy = 0; sy < kScale; ++sy)
                for (int sx = 0; sx < kScale; ++sx)
                    alpha += qAlpha(c.image.pixel(x * kScale + sx, y * kScale + sy));
            const bool inside = alpha * 2 >= 255 * kScale * kScale;
            QRgb px = inside ? colour.pixel(x, y) : qRgb(0, 0, 0);
            if (inside && (px & 0xFFFFFF) == 0)
                px = qRgb(14, 6, 10);  // a ship pixel is never pure black, or the sky would show through it
            ship.setPixel(x, y, px);
            mask.setPixel(x, y, inside ? 0 : 15);
        }
    }
    // The panel: black in both, and it must lie wholly on the envelope.
    for (int y = panel.y - 1; y < panel.y + panel.height + 1; ++y)
        for (int x = panel.x - 1; x < panel.x + panel.width + 1; ++x) {
            if (!envelope.contains(QPointF(x + 0.5, y + 0.5))) {
                std::fprintf(stderr, "klunk_artgen: the time panel leaves the envelope at %d,%d\n", x, y);
                std::exit(2);
            }
            if (panel.contains(x, y))
                ship.setPixel(x, y, qRgb(0, 0, 0));
        }
    // Windows: white in the mask so the sky shows, lit warm yellow in the ship, lighter at the top.
    for (const QRect& w : windows)
        for (int y = w.top(); y <= w.bottom(); ++y)
            for (int x = w.left(); x <= w.right(); ++x) {
                ship.setPixel(x, y, y == w.top() ? qRgb(255, 248, 200) : qRgb(255, 214, 110));
                mask.setPixel(x, y, 15);
            }
    return {{"tikkr1", mask}, {"tikkr2", ship}};
}

}  // namespace klunk::art
