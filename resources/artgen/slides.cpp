// The slideshow's three bear pictures and the maker's logo, each in 256 colours.

#include "bear.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace klunk::art {

namespace {

// Paints three slides and a tiling logo with QPainter and returns them as named pictures limited
// to 256 colours. A picture is built in one pass: a Canvas is made with its size and a scale,
// beginPainter attaches the painter, and the scene goes on from back to front, so the order of the
// drawing calls decides what hides what. Coordinates are in the unscaled size given to Canvas, not
// in enlarged pixels. The painter must be ended before the image is downsampled and quantised.
// Small helpers draw the repeated motifs, and apart from goldfish() and finish() they leave their
// pen or brush changed, so later steps set their own.
constexpr int kScale = 3;

// Both ends have x = 0, so the colour varies with y alone. The limits are picture coordinates, not
// relative to the shape being filled, and a shape that reaches past them keeps the nearer end
// colour: the birthday sky is filled down to 325 but stops changing at 220.
QLinearGradient vertical(double top, double bottom, const QColor& a, const QColor& b)
{
    QLinearGradient g(QPointF(0, top), QPointF(0, bottom));
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// Offsets and radii are multiples of s, and the height is squashed to 0.8. With s = 26 the first
// puff sits 26 left and 5.2 below c, with radii 18.2 and 14.56. The puffs are painted one by one,
// so a translucent colour comes out denser where they overlap.
void cloud(QPainter& p, QPointF c, double s, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The first entry alone names std::tuple and so fixes the element type as three doubles; the
    // plain brace lists after it convert to that type.
    for (const auto& [dx, dy, r] : {std::tuple{-1.0, 0.2, 0.7}, {0.0, -0.2, 0.95}, {1.1, 0.15, 0.7}, {0.4, 0.35, 0.6}})
        p.drawEllipse(c + QPointF(dx * s, dy * s), r * s, r * s * 0.8);
}

// The size follows from r: for r = 5 the stem runs 15 down from the centre, and the petals are
// circles of radius 3 centred 4 out, reaching 7 in total. The stem goes first so that the petals
// and the yellow middle cover its top.
void flower(QPainter& p, QPointF c, double r, const QColor& petals)
{
    p.setPen(QPen(QColor(60, 130, 40), r * 0.3));
    p.drawLine(c, c + QPointF(0, r * 3));
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        // Five steps of 72 degrees. Neighbouring petal centres are about 0.94 r apart, less than
        // the petal width of 1.2 r, so the petals overlap without gaps.
        const double a = i * 2 * M_PI / 5;
        p.drawEllipse(c + QPointF(std::cos(a) * r * 0.8, std::sin(a) * r * 0.8), r * 0.6, r * 0.6);
    }
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

// The outline starts at the bottom tip, climbs the left lobe to the notch at 0.45 s above c, and
// returns down the right lobe with mirrored control points. It ends on its starting point, so a
// change to one lobe needs the same change, with x negated, in the other.
void heart(QPainter& p, QPointF c, double s, const QColor& colour)
{
    QPainterPath h;
    h.moveTo(c + QPointF(0, s * 0.35));
    h.cubicTo(c + QPointF(-s * 1.1, -s * 0.4), c + QPointF(-s * 0.45, -s * 1.05), c + QPointF(0, -s * 0.45));
    h.cubicTo(c + QPointF(s * 0.45, -s * 1.05), c + QPointF(s * 1.1, -s * 0.4), c + QPointF(0, s * 0.35));
    QRadialGradient g(c + QPointF(-s * 0.3, -s * 0.4), s);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(150), s * 0.06));
    p.setBrush(g);
    p.drawPath(h);
}

// The fish is built round the origin facing left, with the eye at negative x and the tail at
// positive x, then moved to c. Rotation therefore turns it about the middle of its body; a
// negative angle turns it anticlockwise, lowering the head and lifting the tail.
void goldfish(QPainter& p, QPointF c, double s, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPolygonF tail;
    tail << QPointF(s * 0.8, 0) << QPointF(s * 1.5, -s * 0.6) << QPointF(s * 1.35, 0) << QPointF(s * 1.5, s * 0.6);
    p.setPen(QPen(QColor(150, 50, 0), s * 0.06));
    p.setBrush(QColor(255, 170, 50));
    p.drawPolygon(tail);
    // The body comes after the tail and reaches to x = s, which hides the tail's root at 0.8 s. It
    // keeps the tail's pen, so both share one outline.
    QRadialGradient g(QPointF(-s * 0.2, -s * 0.2), s);
    g.setColorAt(0, QColor(255, 200, 80));
    g.setColorAt(1, QColor(236, 100, 10));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), s, s * 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-s * 0.55, -s * 0.12), s * 0.17, s * 0.17);
    p.setBrush(QColor(20, 20, 40));
    p.drawEllipse(QPointF(-s * 0.58, -s * 0.12), s * 0.1, s * 0.1);
    // Puts back the caller's pen and brush as well as the transform; without it everything drawn
    // later would be shifted and tilted.
    p.restore();
}

// Call it after the painter has ended. Shrinking comes before quantising because blending pixels
// afterwards would bring in colours outside the 256-entry palette.
QImage finish(Canvas& c)
{
    return quantise(downsample(c.image, c.scale), 256, Dither::FloydSteinberg, 0.35);
}

// A bear fishing from a jetty on a summer pond, a goldfish leaping for the bait.
QImage fishingBear()
{
    Canvas c(460, 346, kScale);
    QPainter p;
    beginPainter(p, c);
    p.fillRect(QRectF(0, 0, 460, 200), vertical(0, 200, QColor(70, 150, 235), QColor(200, 232, 255)));
    QRadialGradient sun(QPointF(380, 60), 70);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(0.3, QColor(255, 230, 120));
    // Same yellow with alpha 0, at the radius where the ellipse ends, so the glow fades into the
    // sky without a visible rim.
    sun.setColorAt(1, QColor(255, 230, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(380, 60), 70, 70);
    cloud(p, QPointF(90, 60), 26, QColor(255, 255, 255, 230));
    cloud(p, QPointF(250, 40), 18, QColor(255, 255, 255, 210));
    // Far hills and trees.
    QPainterPath hills;
    hills.moveTo(0, 190);
    hills.cubicTo(QPointF(80, 130), QPointF(170, 150), QPointF(240, 175));
    hills.cubicTo(QPointF(300, 140), QPointF(400, 130), QPointF(460, 170));
    // The hills go down to 210, ten past the waterline at 200. The pond is filled later and covers
    // the surplus, so no strip of sky can show between them.
    hills.lineTo(460, 210);
    hills.lineTo(0, 210);
    hills.closeSubpath();
    p.setBrush(vertical(130, 210, QColor(110, 190, 90), QColor(60, 140, 60)));
    p.drawPath(hills);
    Rng trees(8);
    for (int i = 0; i < 9; ++i) {
        // Trees stand 52 apart with up to 10 of jitter, so the centres stay between 10 and 446.
        // The x and y draws take turns on one generator, so an extra draw here would move the
        // trees that follow.
        const double x = 20 + i * 52 + trees.range(-10, 10);
        const double y = 182 + trees.range(-6, 4);
        p.setBrush(QColor(110, 70, 40));
        p.drawRect(QRectF(x - 2, y - 6, 4, 12));
        QRadialGradient t(QPointF(x - 4, y - 22), 20);
        t.setColorAt(0, QColor(120, 200, 90));
        t.setColorAt(1, QColor(40, 110, 50));
        p.setBrush(t);
        p.drawEllipse(QPointF(x, y - 16), 13, 16);
    }
    // The pond with ripples and the sun's glitter.
    p.fillRect(QRectF(0, 200, 460, 146), vertical(200, 346, QColor(90, 170, 220), QColor(30, 90, 150)));
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    Rng ripple(12);
    for (int i = 0; i < 60; ++i) {
        const double x = ripple.range(0, 460), y = ripple.range(206, 340);
        // Ripples widen towards the viewer: the factor is about 0.54 at y = 206 and 1.46 at y =
        // 340.
        const double w = ripple.range(6, 22) * (0.5 + (y - 200) / 146);
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
    // Lily pads with a pink flower.
    for (const auto& [x, y, r] : {std::tuple{60.0, 300.0, 20.0}, {110.0, 325.0, 14.0}, {400.0, 245.0, 12.0}}) {
        p.setPen(QPen(QColor(30, 100, 40), 1));
        p.setBrush(QColor(70, 160, 70));
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from the right. Starting
        // at 20 and sweeping 330 leaves a 30-degree notch on the pad's right side.
        p.drawPie(QRectF(x - r, y - r * 0.45, 2 * r, r * 0.9), 20 * 16, 330 * 16);
    }
    flower(p, QPointF(62, 292), 5, QColor(255, 150, 190));
    // The jetty: planks on posts, coming in from the left.
    p.setPen(QPen(QColor(80, 44, 20), 1.2));
    // Posts start at 250 and the planks, painted next, cover 240 to 254, so the post tops are
    // hidden under the deck.
    for (double x : {30.0, 110.0, 190.0}) {
        p.setBrush(vertical(250, 320, QColor(140, 90, 50), QColor(70, 40, 20)));
        p.drawRect(QRectF(x, 250, 12, 70));
    }
    for (int i = 0; i < 7; ++i) {
        p.setBrush(vertical(238, 256, QColor(210, 160, 100), QColor(160, 110, 60)));
        p.drawRect(QRectF(i * 32.0, 240, 32, 14));
    }
    // The bear on the end of the jetty, three-quarter view, rod in paw.
    BearLook look;
    HeadPose head;
    head.yaw = 0.35;
    head.roll = 6;
    head.cap = true;
    head.capColour = QColor(40, 150, 70);
    SittingPose body;
    body.rightArm = 50;
    drawSittingBear(p, QPointF(150, 132), 40, look, head, body, 77);
    // Fishing rod and line.
    p.setPen(QPen(QColor(120, 70, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
    // The rod's tip at (330, 92) is also where the line starts, and the line's end at (340, 262)
    // is the centre of the float. Move these points together.
    p.drawLine(QPointF(200, 186), QPointF(330, 92));
    p.setPen(QPen(QColor(240, 240, 240), 1.0));
    QPainterPath lineToWater;
    lineToWater.moveTo(330, 92);
    lineToWater.quadTo(QPointF(345, 170), QPointF(340, 262));
    // drawPath also fills an open path, as though its ends were joined, so a leftover brush would
    // colour the area between the curve and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(lineToWater);
    p.setPen(QPen(QColor(150, 20, 20), 1));
    p.setBrush(QColor(240, 40, 40));
    p.drawEllipse(QPointF(340, 262), 4, 4);
    p.setBrush(Qt::white);
    // Half a turn from the right paints the upper half white over the red disc; the rectangle is
    // the disc's own bounding box.
    p.drawPie(QRectF(336, 258, 8, 8), 0, 180 * 16);
    // A goldfish leaping, with a splash.
    goldfish(p, QPointF(300, 230), 16, -30);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
    // The drops fan out because the feet are 6 apart and the tips 9, while the outer ones are
    // shorter. For i = 2 the stroke runs from (302, 262) to (308, 256); the middle one rises to
    // 252.
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(290 + i * 6, 262), QPointF(290 + i * 9, 252 - std::abs(i) * -2));
    // A bucket beside the bear.
    QPolygonF bucket;
    bucket << QPointF(60, 214) << QPointF(92, 214) << QPointF(88, 242) << QPointF(64, 242);
    p.setPen(QPen(QColor(40, 60, 90), 1.2));
    p.setBrush(vertical(214, 242, QColor(170, 190, 220), QColor(100, 120, 160)));
    p.drawPolygon(bucket);
    p.setBrush(QColor(60, 110, 180));
    // The water's ellipse spans x 60 to 92, exactly the bucket's top edge, and so forms its rim.
    p.drawEllipse(QPointF(76, 214), 16, 4);
    p.end();
    return finish(c);
}

// Ralph's birthday: a honey-coloured bear with a cake, balloons and bunting in a meadow.
QImage birthdayBear()
{
    Canvas c(484, 325, kScale);
    QPainter p;
    beginPainter(p, c);
    p.fillRect(QRectF(0, 0, 484, 325), vertical(0, 220, QColor(130, 200, 255), QColor(220, 245, 255)));
    cloud(p, QPointF(70, 70), 22, QColor(255, 255, 255, 230));
    cloud(p, QPointF(400, 50), 26, QColor(255, 255, 255, 230));
    QPainterPath meadow;
    meadow.moveTo(0, 200);
    meadow.cubicTo(QPointF(150, 170), QPointF(330, 190), QPointF(484, 175));
    meadow.lineTo(484, 325);
    meadow.lineTo(0, 325);
    meadow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(175, 325, QColor(140, 210, 90), QColor(70, 150, 50)));
    p.drawPath(meadow);
    Rng field(3);
    const QColor petals[] = {QColor(255, 255, 255), QColor(255, 140, 180), QColor(255, 220, 60), QColor(170, 140, 255)};
    for (int i = 0; i < 40; ++i)
        flower(p, QPointF(field.range(5, 480), field.range(205, 320)), field.range(2.5, 4.5), petals[field.below(4)]);
    // Bunting across the top.
    QPainterPath cord;
    cord.moveTo(0, 18);
    cord.quadTo(QPointF(242, 70), QPointF(484, 18));
    p.setPen(QPen(QColor(120, 80, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cord);
    const QColor flags[] = {QColor(240, 60, 60), QColor(255, 200, 40), QColor(60, 170, 240), QColor(120, 200, 80),
                            QColor(240, 120, 200)};
    for (int i = 0; i < 14; ++i) {
        // Centres the 14 flags in equal shares of the cord. The first and last reach about 0.011
        // and 0.989, inside the 0 to 1 range that pointAtPercent accepts. A flag takes 5% of the
        // cord out of a 7.1% share, which leaves a small gap.
        const double t = (i + 0.5) / 14;
        const QPointF a = cord.pointAtPercent(t - 0.025), b = cord.pointAtPercent(t + 0.025);
        QPolygonF flag;
        flag << a << b << (a + b) / 2 + QPointF(0, 22);
        p.setPen(QPen(flags[i % 5].darker(140), 0.8));
        p.setBrush(flags[i % 5]);
        p.drawPolygon(flag);
    }
    // A picnic blanket.
    QPolygonF blanket;
    blanket << QPointF(120, 250) << QPointF(400, 240) << QPointF(450, 315) << QPointF(70, 320);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 70, 70));
    p.drawPolygon(blanket);
    // The stripes are plain rectangles that overshoot the slanted blanket, and the clip trims them
    // to it. The matching restore() lifts the clip; otherwise the rest of the scene would show
    // only inside the blanket.
    p.save();
    p.setClipPath([&] {
        QPainterPath b;
        b.addPolygon(blanket);
        return b;
    }());
    // Half-transparent white, so the squares where the two sets of stripes cross come out lighter,
    // like a checked cloth.
    p.setBrush(QColor(255, 255, 255, 120));
    for (int i = 0; i < 12; ++i)
        p.drawRect(QRectF(60 + i * 34, 230, 15, 100));
    for (int j = 0; j < 4; ++j)
        p.drawRect(QRectF(60, 245 + j * 22, 420, 10));
    p.restore();
    // Balloons on strings behind Ralph.
    const QColor bal[] = {QColor(240, 50, 60), QColor(60, 120, 240), QColor(250, 200, 40)};
    // Positions and colours are paired by index, so both arrays need an entry for each pass of the
    // loop.
    const QPointF balAt[] = {QPointF(120, 100), QPointF(155, 70), QPointF(85, 80)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(balAt[i] + QPointF(0, 24), QPointF(148, 176));
        QRadialGradient g(balAt[i] + QPointF(-7, -9), 30);
        g.setColorAt(0, bal[i].lighter(170));
        g.setColorAt(0.5, bal[i]);
        g.setColorAt(1, bal[i].darker(150));
        p.setPen(QPen(bal[i].darker(180), 1));
        p.setBrush(g);
        p.drawEllipse(balAt[i], 19, 24);
    }
    // Ralph: honey fur, party hat, a bow tie, waving.
    BearLook look;
    look.fur = QColor(222, 160, 70);
    look.furShade = QColor(150, 96, 34);
    look.furLight = QColor(250, 210, 130);
    look.muzzle = QColor(252, 234, 196);
    HeadPose head;
    head.yaw = -0.25;
    head.roll = -5;
    head.happyEyes = true;
    SittingPose body;
    body.leftArm = 130;
    body.bowTie = true;
    body.bowTieColour = QColor(60, 110, 230);
    drawSittingBear(p, QPointF(190, 160), 38, look, head, body, 31);
    QPolygonF hat;
    // The hat has fixed picture coordinates and does not follow the head pose. If Ralph's
    // position, size, yaw or roll changes, its sloping base and the bobble at its tip have to be
    // moved by hand.
    hat << QPointF(168, 128) << QPointF(206, 118) << QPointF(176, 72);
    p.setPen(QPen(QColor(120, 30, 120), 1.2));
    p.setBrush(vertical(72, 128, QColor(255, 120, 220), QColor(170, 60, 200)));
    p.drawPolygon(hat);
    p.setBrush(QColor(255, 230, 60));
    p.drawEllipse(QPointF(176, 72), 5, 5);
    // The cake with candles.
    const QRectF cake(300, 200, 110, 60);
    p.setPen(QPen(QColor(140, 80, 60), 1.2));
    p.setBrush(vertical(200, 260, QColor(255, 230, 240), QColor(240, 180, 200)));
    p.drawRoundedRect(cake, 8, 8);
    p.setBrush(QColor(140, 80, 50));
    p.drawRect(QRectF(300, 228, 110, 8));
    p.setBrush(QColor(255, 250, 252));
    QPainterPath icing;
    icing.moveTo(300, 212);
    // Scallops are 10 wide, and the last ends at x = 410, the cake's right edge. Control points
    // alternate between y = 222 and 226; a quadratic curve goes halfway to its control, so the
    // drips hang to 217 and 219.
    for (int i = 0; i <= 11; ++i)
        icing.quadTo(QPointF(300 + i * 10 - 5, 222 + (i % 2) * 4), QPointF(300 + i * 10, 212));
    icing.lineTo(410, 200);
    icing.lineTo(300, 200);
    icing.closeSubpath();
    p.drawPath(icing);
    p.setBrush(QColor(230, 40, 60));
    for (double x : {320.0, 345.0, 370.0, 392.0})
        p.drawEllipse(QPointF(x, 203), 4, 4);
    for (int i = 0; i < 3; ++i) {
        // Candles stand at 330, 355 and 380, and their feet at y = 200 meet the top of the cake.
        const double x = 330 + i * 25;
        p.setPen(QPen(QColor(80, 80, 160), 0.8));
        p.setBrush(QColor(120, 170, 255));
        p.drawRect(QRectF(x - 2.5, 176, 5, 24));
        QRadialGradient flame(QPointF(x, 169), 8);
        flame.setColorAt(0, QColor(255, 255, 200));
        flame.setColorAt(0.5, QColor(255, 190, 40));
        flame.setColorAt(1, QColor(255, 120, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(flame);
        p.drawEllipse(QPointF(x, 168), 6, 9);
    }
    // Lettering over the sky.
    drawOutlinedText(p, "Happy Birthday Ralph!", QPointF(330, 110), 26, QColor(255, 250, 230), QColor(210, 60, 120), 4);
    p.end();
    return finish(c);
}

// Squish: a big bear hugging a little one, hearts rising, on polka-dot wallpaper.
QImage huggingBears()
{
    Canvas c(404, 404, kScale);
    QPainter p;
    beginPainter(p, c);
    QRadialGradient wall(QPointF(202, 170), 300);
    wall.setColorAt(0, QColor(255, 226, 236));
    wall.setColorAt(1, QColor(240, 160, 190));
    p.fillRect(QRectF(0, 0, 404, 404), wall);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    for (int y = 0; y < 420; y += 34)
        for (int x = (y / 34) % 2 * 17; x < 420; x += 34)
            p.drawEllipse(QPointF(x, y), 6, 6);
    // A soft cushion to sit on.
    QRadialGradient cushion(QPointF(190, 340), 190);
    cushion.setColorAt(0, QColor(140, 120, 230));
    cushion.setColorAt(1, QColor(80, 60, 170));
    p.setBrush(cushion);
    p.drawEllipse(QPointF(202, 372), 190, 60);
    BearLook big;
    HeadPose bigHead;
    bigHead.yaw = -0.3;
    bigHead.roll = -14;
    bigHead.happyEyes = true;
    SittingPose bigBody;
    bigBody.showFeet = true;
    // The big bear goes first, the little one over it, and the hugging arm over both; changing
    // this order would break the embrace.
    drawSittingBear(p, QPointF(222, 126), 62, big, bigHead, bigBody, 600);
    BearLook small;
    small.fur = QColor(236, 214, 170);
    small.furShade = QColor(176, 146, 100);
    small.furLight = QColor(255, 242, 214);
    small.muzzle = QColor(255, 246, 226);
    small.innerEar = QColor(246, 180, 180);
    HeadPose smallHead;
    smallHead.yaw = 0.35;
    smallHead.roll = 16;
    smallHead.happyEyes = true;
    SittingPose smallBody;
    smallBody.bowTie = true;
    smallBody.bowTieColour = QColor(250, 90, 150);
    drawSittingBear(p, QPointF(160, 224), 40, small, smallHead, smallBody, 700);
    // The big bear's arm wrapped round the little one: a thick furry stroke ending in a paw.
    QPainterPath arm;
    arm.moveTo(262, 212);
    arm.cubicTo(QPointF(250, 280), QPointF(180, 300), QPointF(128, 272));
    p.setBrush(Qt::NoBrush);
    // A darker stroke of 31 under one of 28 along the same path leaves an outline 1.5 wide on both
    // sides and round the ends.
    p.setPen(QPen(big.furShade.darker(140), 31, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);
    QLinearGradient ag(QPointF(0, 220), QPointF(0, 300));
    ag.setColorAt(0, big.furLight);
    ag.setColorAt(0.5, big.fur);
    ag.setColorAt(1, big.furShade);
    p.setPen(QPen(QBrush(ag), 28, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);
    // drawFur is given an area rather than a centre line, so the stroker turns the path into the
    // arm's outline. Its width and cap match the pen above, which keeps the fur area equal to the
    // coloured arm.
    QPainterPathStroker stroker;
    stroker.setWidth(28);
    stroker.setCapStyle(Qt::RoundCap);
    drawFur(p, stroker.createStroke(arm), big.fur, 5, 1, 801);
    p.setPen(Qt::NoPen);
    p.setBrush(big.pads);
    p.drawEllipse(QPointF(126, 272), 8, 7);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(121 + i * 1.5, 263 + std::abs(i) * 2.5 + i * 4), 2.6, 2.6);
    // Hearts.
    heart(p, QPointF(80, 80), 26, QColor(240, 50, 90));
    heart(p, QPointF(330, 60), 18, QColor(255, 90, 140));
    heart(p, QPointF(350, 200), 22, QColor(230, 40, 70));
    heart(p, QPointF(60, 190), 14, QColor(255, 120, 160));
    drawOutlinedText(p, "squish!", QPointF(300, 330), 34, QColor(255, 255, 255), QColor(200, 40, 110), 5);
    p.end();
    return finish(c);
}

}  // namespace

// Nothing is cached: a call paints all three pictures again.
QVector<Picture> slides()
{
    return {{"fibear3", fishingBear()}, {"ralphbb3", birthdayBear()}, {"squish", huggingBears()}};
}

// The maker's logo, made to tile: a bear-faced planet with a golden orbit, on a starry indigo that
// wraps at every edge. Kept fairly dark so the About screen's yellow and orange lines read over it.
QVector<Picture> logo()
{
    const int size = 150;
    // Uses its own scale of 4 instead of kScale; the downsample at the end reads it back from the
    // canvas.
    Canvas c(size, size, 4);
    QPainter p;
    beginPainter(p, c);
    p.fillRect(QRectF(0, 0, size, size), QColor(34, 22, 78));
    // Diagonal stripes that continue across the edges.
    p.setPen(QPen(QColor(46, 32, 98), 9));
    // Stripes run at 45 degrees and are 75 apart, half the tile, so shifting by a whole tile lays
    // stripe k on stripe k + 2 and the seams match. The overrun of 10 keeps the line ends outside
    // the picture.
    for (int k = -2; k <= 2; ++k)
        p.drawLine(QPointF(k * 75 - 10, -10), QPointF(k * 75 + size + 10, size + 10));
    Rng stars(150);
    for (int i = 0; i < 26; ++i) {
        const QPointF at(stars.range(0, size), stars.range(0, size));
        const double r = stars.range(0.6, 1.8);
        // Draws the star at its own place and in the eight neighbouring tiles. A star at x = 149
        // with radius 1.8 spills over the right edge, and its copy at x = -1 paints the missing
        // part on the left.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPointF w = at + QPointF(dx * size, dy * size);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(190, 180, 255, 170));
                p.drawEllipse(w, r, r);
                // Larger stars also get a cross with arms of 2.5 r, up to 4.5 long; being inside
                // the copy loops, it wraps too.
                if (r > 1.5) {
                    p.setPen(QPen(QColor(190, 180, 255, 120), 0.5));
                    p.drawLine(w + QPointF(-r * 2.5, 0), w + QPointF(r * 2.5, 0));
                    p.drawLine(w + QPointF(0, -r * 2.5), w + QPointF(0, r * 2.5));
                }
            }
    }
    // The orbit reaches less than 60 from here, short of the 75 to the edge, so the planet's ring
    // needs no wrapped copies.
    const QPointF centre(75, 75);
    // Back half of the orbit, the planet, then the front half over it.
    const QRectF orbit(centre.x() - 58, centre.y() - 20, 116, 40);
    p.save();
    // Shifting to the centre, turning and shifting back tilts the drawing about the planet, so the
    // orbit can keep its ordinary picture coordinates.
    p.translate(centre);
    p.rotate(-18);
    p.translate(-centre);
    p.setPen(QPen(QColor(200, 150, 50), 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(orbit, 0, 180 * 16);
    // Ends the tilt before the head is drawn, which keeps the face upright.
    p.restore();
    BearLook look;
    look.fur = QColor(150, 96, 60);
    look.furShade = QColor(84, 46, 40);
    look.furLight = QColor(200, 140, 90);
    look.muzzle = QColor(214, 180, 150);
    look.texture = 0.3;
    HeadPose head;
    drawBearHead(p, centre, 30, look, head, 5);
    p.save();
    p.translate(centre);
    // The same tilt as for the back half; the angles must agree or the two arcs will not meet at
    // the sides.
    p.rotate(-18);
    p.translate(-centre);
    p.setPen(QPen(QColor(230, 180, 60), 3.2));
    p.drawArc(orbit, 180 * 16, 180 * 16);
    // A little moon riding the orbit.
    const double a = 300 * M_PI / 180;
    const QPointF moon(centre.x() + std::cos(a) * 58, centre.y() - std::sin(a) * 20);
    QRadialGradient mg(moon + QPointF(-1.5, -1.5), 6);
    mg.setColorAt(0, QColor(255, 250, 220));
    mg.setColorAt(1, QColor(220, 190, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(mg);
    p.drawEllipse(moon, 5, 5);
    p.restore();
    p.end();
    // Bypasses finish(), so the dithering arguments are left at the defaults of quantise.
    return {{"orbilogo", quantise(downsample(c.image, c.scale), 256)}};
}

}  // namespace klunk::art
