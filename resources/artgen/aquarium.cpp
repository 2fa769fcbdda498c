// The aquarium strip that scrolls through the title panel's viewport: goldfish over aqua water, pale
// outlined words behind them, weeds, sand and bubbles, in sixteen colours.

#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace klunk::art {

namespace {

constexpr int kWidth = 4980;
constexpr int kHeight = 100;
constexpr int kScale = 2;

// The sixteen colours, chosen by hand so the water, the fish and the words each get their own tones.
const QVector<QRgb> kPalette = {
    qRgb(18, 26, 52),     // 0 eyes, darkest lines
    qRgb(0, 88, 126),     // 1 deep water
    qRgb(0, 122, 156),    // 2 water
    qRgb(22, 158, 184),   // 3 light water
    qRgb(70, 194, 206),   // 4 shallow water, light rays
    qRgb(150, 228, 230),  // 5 pale letters
    qRgb(244, 255, 252),  // 6 white: letter edges, bubbles, shine
    qRgb(150, 52, 8),     // 7 fish shadow
    qRgb(236, 104, 12),   // 8 goldfish orange
    qRgb(255, 160, 38),   // 9 light orange
    qRgb(255, 222, 110),  // 10 gold highlight
    qRgb(22, 100, 52),    // 11 dark weed
    qRgb(84, 168, 64),    // 12 light weed
    qRgb(222, 196, 130),  // 13 sand
    qRgb(156, 126, 80),   // 14 dark sand, pebbles
    qRgb(226, 92, 110),   // 15 coral pink: shells and a starfish
};

QColor pal(int i)
{
    return QColor(kPalette[i]);
}

void fish(QPainter& p, QPointF at, double length, bool faceLeft, double tailSwing, Rng& rng)
{
    p.save();
    p.translate(at);
    if (!faceLeft)
        p.scale(-1, 1);
    const double L = length;
    const double H = L * 0.48;
    // Tail: a soft double fan behind the body (to the right when facing left).
    QPainterPath tail;
    const QPointF root(L * 0.42, 0);
    tail.moveTo(root);
    tail.cubicTo(root + QPointF(L * 0.2, -H * 0.2), root + QPointF(L * 0.35, -H * 0.9 + tailSwing),
                 root + QPointF(L * 0.52, -H * 0.75 + tailSwing));
    tail.cubicTo(root + QPointF(L * 0.42, -H * 0.2 + tailSwing), root + QPointF(L * 0.42, H * 0.1 + tailSwing),
                 root + QPointF(L * 0.55, H * 0.7 + tailSwing));
    tail.cubicTo(root + QPointF(L * 0.35, H * 0.85 + tailSwing), root + QPointF(L * 0.2, H * 0.25), root);
    QLinearGradient tg(root, root + QPointF(L * 0.55, 0));
    tg.setColorAt(0, pal(8));
    tg.setColorAt(1, pal(10));
    p.setPen(QPen(pal(7), L * 0.03));
    p.setBrush(tg);
    p.drawPath(tail);
    p.setPen(QPen(pal(8), L * 0.02));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(root + QPointF(L * 0.05, 0), root + QPointF(L * 0.42, i * H * 0.45 + tailSwing * 0.7));
    // Dorsal fin.
    QPainterPath dorsal;
    dorsal.moveTo(-L * 0.1, -H * 0.42);
    dorsal.cubicTo(QPointF(0, -H * 0.95), QPointF(L * 0.2, -H * 0.85), QPointF(L * 0.3, -H * 0.3));
    dorsal.closeSubpath();
    p.setPen(QPen(pal(7), L * 0.025));
    p.setBrush(pal(9));
    p.drawPath(dorsal);
    // Body: a plump teardrop, gold underneath.
    QPainterPath body;
    body.moveTo(-L * 0.5, 0);
    body.cubicTo(QPointF(-L * 0.48, -H * 0.55), QPointF(-L * 0.05, -H * 0.62), QPointF(L * 0.3, -H * 0.3));
    body.quadTo(QPointF(L * 0.46, -H * 0.1), QPointF(L * 0.46, 0));
    body.quadTo(QPointF(L * 0.46, H * 0.1), QPointF(L * 0.3, H * 0.3));
    body.cubicTo(QPointF(-L * 0.05, H * 0.62), QPointF(-L * 0.48, H * 0.55), QPointF(-L * 0.5, 0));
    QLinearGradient bg(QPointF(0, -H * 0.5), QPointF(0, H * 0.5));
    bg.setColorAt(0, pal(7));
    bg.setColorAt(0.3, pal(8));
    bg.setColorAt(0.75, pal(9));
    bg.setColorAt(1, pal(10));
    p.setPen(QPen(pal(7), L * 0.03));
    p.setBrush(bg);
    p.drawPath(body);
    // Scales: little arcs.
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(pal(9), L * 0.018));
    p.setBrush(Qt::NoBrush);
    for (int row = -1; row <= 1; ++row)
        for (int col = 0; col < 4; ++col) {
            const QPointF c(-L * 0.12 + col * L * 0.11 + (row & 1) * L * 0.05, row * H * 0.2);
            p.drawArc(QRectF(c.x() - L * 0.05, c.y() - L * 0.05, L * 0.1, L * 0.1), 90 * 16, 180 * 16);
        }
    p.restore();
    // Gill line, pectoral fin, eye and a shine on the back.
    p.setPen(QPen(pal(7), L * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-L * 0.36, -H * 0.32, L * 0.16, H * 0.64), -60 * 16, 120 * 16);
    QPainterPath pect;
    pect.moveTo(-L * 0.16, H * 0.12);
    pect.quadTo(QPointF(-L * 0.02, H * 0.5), QPointF(L * 0.08, H * 0.42));
    pect.quadTo(QPointF(-L * 0.02, H * 0.2), QPointF(-L * 0.16, H * 0.12));
    p.setPen(QPen(pal(7), L * 0.02));
    p.setBrush(pal(10));
    p.drawPath(pect);
    p.setPen(Qt::NoPen);
    p.setBrush(pal(6));
    p.drawEllipse(QPointF(-L * 0.33, -H * 0.1), L * 0.085, L * 0.085);
    p.setBrush(pal(0));
    p.drawEllipse(QPointF(-L * 0.345, -H * 0.1), L * 0.055, L * 0.055);
    p.setBrush(pal(6));
    p.drawEllipse(QPointF(-L * 0.36, -H * 0.14), L * 0.02, L * 0.02);
    p.setPen(QPen(pal(10), L * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(-L * 0.25, -H * 0.42, L * 0.45, H * 0.4), 60 * 16, 70 * 16);
    // A happy little mouth.
    p.setPen(QPen(pal(7), L * 0.02, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(-L * 0.5, H * 0.02, L * 0.08, L * 0.06), 180 * 16, 90 * 16);
    (void)rng;
    p.restore();
}

void weed(QPainter& p, double x, double height, double sway, int colour, Rng& rng)
{
    const int blades = 2 + rng.below(3);
    for (int b = 0; b < blades; ++b) {
        const double bx = x + rng.range(-5, 5);
        const double h = height * rng.range(0.7, 1.05);
        const double phase = rng.range(0, 6.28);
        QPainterPath blade;
        const int steps = 12;
        QPolygonF left, right;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const double y = 97 - h * t;
            const double cx = bx + std::sin(t * 4 + phase) * 4 * t + sway * t * t * 6;
            const double w = 2.6 * (1 - t) + 0.4;
            left << QPointF(cx - w, y);
            right << QPointF(cx + w, y);
        }
        blade.moveTo(left[0]);
        for (const QPointF& pt : left)
            blade.lineTo(pt);
        for (int i = right.size() - 1; i >= 0; --i)
            blade.lineTo(right[i]);
        blade.closeSubpath();
        p.setPen(QPen(pal(11), 0.7));
        p.setBrush(pal(colour));
        p.drawPath(blade);
    }
}

void bubble(QPainter& p, QPointF c, double r)
{
    p.setPen(QPen(pal(6), std::max(0.5, r * 0.22)));
    p.setBrush(pal(4));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(pal(6));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.3, r * 0.3);
}

}  // namespace

QVector<Picture> aquarium()
{
    Rng rng(0xF154ull);
    // Water, drawn alone so that only it is dithered: a gradient from the bright surface to the deep,
    // with slanting rays of light.
    Canvas water(kWidth, kHeight, kScale, Qt::black);
    QPainter p;
    beginPainter(p, water);
    QLinearGradient wg(QPointF(0, 0), QPointF(0, kHeight));
    wg.setColorAt(0, pal(4));
    wg.setColorAt(0.3, pal(3));
    wg.setColorAt(0.7, pal(2));
    wg.setColorAt(1, pal(1));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), wg);
    p.setPen(Qt::NoPen);
    for (double x = 20; x < kWidth; x += rng.range(90, 200)) {
        QPolygonF ray;
        const double w = rng.range(14, 30);
        ray << QPointF(x, 0) << QPointF(x + w, 0) << QPointF(x + w - 30, kHeight) << QPointF(x - 40, kHeight);
        QLinearGradient rg(QPointF(0, 0), QPointF(0, kHeight));
        rg.setColorAt(0, QColor(150, 230, 236, 70));
        rg.setColorAt(1, QColor(150, 230, 236, 0));
        p.setBrush(rg);
        p.drawPolygon(ray);
    }
    p.end();

    Canvas front(kWidth, kHeight, kScale);
    beginPainter(p, front);
    // The words, large and pale, behind everything that swims.
    const char* words[] = {"KLUNK", "hello!", "Brumbo", "budget", "splash!", "bubbles", "honey", "KLUNK"};
    const double spacing = double(kWidth) / 8;
    for (int i = 0; i < 8; ++i)
        drawOutlinedText(p, words[i], QPointF(spacing * (i + 0.5), 44), 70, pal(5), pal(6), 3.2);
    // Back weeds, sand with pebbles and shells, front weeds.
    Rng plants(77);
    for (double x = 40; x < kWidth; x += plants.range(110, 260))
        weed(p, x, plants.range(35, 70), plants.range(-1, 1), 11, plants);
    QPainterPath sand;
    sand.moveTo(0, kHeight);
    for (int x = 0; x <= kWidth; x += 10)
        sand.lineTo(x, 93 + std::sin(x * 0.013) * 2 + std::sin(x * 0.051) * 1.2);
    sand.lineTo(kWidth, kHeight);
    sand.closeSubpath();
    p.setPen(QPen(pal(14), 0.8));
    p.setBrush(pal(13));
    p.drawPath(sand);
    Rng stones(91);
    for (int i = 0; i < 260; ++i) {
        const QPointF c(stones.range(0, kWidth), stones.range(95.5, 99.5));
        p.setPen(Qt::NoPen);
        p.setBrush(pal(stones.uniform() < 0.8 ? 14 : 15));
        p.drawEllipse(c, stones.range(0.8, 1.8), stones.range(0.6, 1.2));
    }
    for (int i = 0; i < 14; ++i) {
        // Shells: little pink fans.
        const QPointF c(stones.range(30, kWidth - 30), 95.5);
        p.setPen(QPen(pal(7), 0.5));
        p.setBrush(pal(15));
        QPainterPath shell;
        shell.moveTo(c + QPointF(0, 2));
        shell.arcTo(QRectF(c.x() - 3.2, c.y() - 3, 6.4, 6.4), 200, -220);
        shell.closeSubpath();
        p.drawPath(shell);
        p.setPen(QPen(pal(6), 0.4));
        for (int k = -1; k <= 1; ++k)
            p.drawLine(c + QPointF(0, 2), c + QPointF(k * 2, -0.6));
    }
    for (double x = 120; x < kWidth; x += plants.range(220, 420))
        weed(p, x, plants.range(45, 80), plants.range(-1, 1), 12, plants);

    // Goldfish, mostly heading left, the way the strip travels.
    Rng school(2024);
    const int shoal = 58;
    for (int i = 0; i < shoal; ++i) {
        const double x = (i + school.range(0.1, 0.9)) * kWidth / shoal;
        const double len = school.range(18, 36);
        const double y = school.range(16, 78);
        fish(p, QPointF(x, y), len, school.uniform() < 0.82, school.range(-3, 3), school);
    }
    // Bubbles rising in columns, some from the fishes' mouths.
    Rng fizz(31337);
    for (int col = 0; col < 40; ++col) {
        const double x0 = fizz.range(0, kWidth);
        double y = fizz.range(60, 92);
        while (y > 4) {
            const double r = fizz.range(1.2, 3.4);
            bubble(p, QPointF(x0 + std::sin(y * 0.3) * 2.5, y), r);
            y -= fizz.range(7, 16);
        }
    }
    p.end();

    QImage scene = water.image;
    QPainter compose(&scene);
    compose.drawImage(0, 0, front.image);
    compose.end();
    const QImage rgb = downsample(scene, kScale);
    QImage ditherWhere = coverage(front.image, kScale);
    ditherWhere.invertPixels();
    return {{"feeshie3", toIndexed(rgb, kPalette, Dither::Ordered, 20, &ditherWhere)}};
}

}  // namespace klunk::art
