// The bear photograph on the title panel (and its upside-down twin) and the program icon.

#include "bear.h"
#include "pictures.h"

#include <QRadialGradient>

#include <cmath>

namespace klunk::art {

namespace {

// An orange-red studio ground with soft out-of-focus lights, as a photograph would have.
void photoGround(QPainter& p, QRectF r, std::uint64_t seed)
{
    QRadialGradient g(r.center() + QPointF(-r.width() * 0.1, -r.height() * 0.15), r.height() * 0.85);
    g.setColorAt(0, QColor(255, 120, 60));
    g.setColorAt(0.55, QColor(232, 70, 24));
    g.setColorAt(1, QColor(150, 30, 10));
    p.fillRect(r, g);
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const QPointF c(r.left() + rng.uniform() * r.width(), r.top() + rng.uniform() * r.height() * 0.6);
        const double rad = r.width() * rng.range(0.05, 0.12);
        QRadialGradient b(c, rad);
        b.setColorAt(0, QColor(255, 200, 120, 70));
        b.setColorAt(0.8, QColor(255, 190, 110, 40));
        b.setColorAt(1, QColor(255, 190, 110, 0));
        p.setBrush(b);
        p.drawEllipse(c, rad, rad);
    }
}

QImage drawBrumb()
{
    Canvas c(83, 100, 4);
    QPainter p;
    beginPainter(p, c);
    photoGround(p, QRectF(0, 0, 83, 100), 7);
    BearLook look;
    HeadPose head;
    head.yaw = 0.18;
    head.roll = -5;
    head.cap = true;
    head.pitch = 0.2;
    SittingPose body;
    body.bowTie = true;
    body.leftArm = -28;
    body.rightArm = -28;
    // Soft shadow behind the bear lifts it off the ground.
    QRadialGradient sh(QPointF(44, 70), 40);
    sh.setColorAt(0, QColor(60, 10, 0, 110));
    sh.setColorAt(1, QColor(60, 10, 0, 0));
    p.setBrush(sh);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(44, 72), 40, 40);
    drawSittingBear(p, QPointF(42, 40), 23, look, head, body, 1234);
    p.end();
    return downsample(c.image, c.scale);
}

// The icon in 256 × 256 units. `clipToTile` keeps the bear's shadow inside the tile, for grounds where
// anything outside it would show.
void paintIcon(QPainter& p, bool clipToTile)
{
    // A rounded orange tile with a warm glow.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(10, 10, 236, 236), 48, 48);
    QRadialGradient g(QPointF(110, 90), 200);
    g.setColorAt(0, QColor(255, 170, 70));
    g.setColorAt(0.6, QColor(240, 90, 20));
    g.setColorAt(1, QColor(170, 40, 8));
    p.setPen(QPen(QColor(255, 200, 140), 4));
    p.setBrush(g);
    p.drawPath(tile);
    if (clipToTile)
        p.setClipPath(tile);
    // A ring of honey-coloured dots around the edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 120, 120));
    for (int i = 0; i < 28; ++i) {
        const double a = i * 2 * M_PI / 28;
        p.drawEllipse(QPointF(128 + std::cos(a) * 104, 132 + std::sin(a) * 104), 4, 4);
    }
    BearLook look;
    look.texture = 0.6;
    look.eyeSize = 1.3;
    look.eyeSpread = 1.08;
    HeadPose head;
    head.cap = false;
    head.pitch = 0.18;
    head.roll = -6;
    QRadialGradient sh(QPointF(132, 150), 110);
    sh.setColorAt(0, QColor(80, 15, 0, 120));
    sh.setColorAt(1, QColor(80, 15, 0, 0));
    p.setBrush(sh);
    p.drawEllipse(QPointF(132, 150), 110, 110);
    drawBearHead(p, QPointF(128, 140), 78, look, head, 4321);
}

QImage drawIcon()
{
    // The corners stay black to melt into the intro screen.
    Canvas c(256, 256, 2, Qt::black);
    QPainter p;
    beginPainter(p, c);
    paintIcon(p, false);
    p.end();
    return downsample(c.image, c.scale);
}

}  // namespace

QImage desktopIcon(int size)
{
    // Drawn afresh at each size rather than shrunk from the largest, so small icons stay crisp.
    Canvas c(size, size, 4);
    QPainter p;
    beginPainter(p, c);
    p.scale(size / 256.0, size / 256.0);
    paintIcon(p, true);
    p.end();
    return downsampleWithAlpha(c.image, c.scale);
}

QVector<Picture> bearPortraits()
{
    const QImage brumb = drawBrumb();
    // Upside down is a half turn, pixel for pixel.
    const QImage brumbtoo = brumb.mirrored(true, true);
    return {{"brumb", brumb}, {"brumbtoo", brumbtoo}, {"klunkicon", drawIcon()}};
}

}  // namespace klunk::art
