// The bear pedalling its tricycle (four crank positions) and turning to the viewer to pull a face.

#include "bear.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace klunk::art {

namespace {

constexpr double kPi = 3.14159265358979;

// Both hubs sit one radius above the same ground level: 76.5 + 16 and 85 + 7.5 are both 92.5. A
// changed radius needs its hub moved by as much, or that wheel floats or sinks.
const QPointF kFrontHub(60, 76.5);
constexpr double kFrontRadius = 16;
const QPointF kRearHub(17, 85);
constexpr double kRearRadius = 7.5;
constexpr double kCrank = 4.2;
const QPointF kHip(45, 57.5);
// The farthest point of the pedal circle is about 24.2 + 4.2 = 28.4 from the hip, which is just
// the two bones laid end to end. A longer crank or a moved hip needs longer bones to match.
constexpr double kThigh = 14.2;
constexpr double kShin = 14.2;
const QPointF kHeadCentre(46, 24);
constexpr double kHeadRadius = 11.5;

const QColor kFrame(38, 96, 210);
const QColor kTyre(52, 50, 62);
const QColor kChrome(214, 220, 232);

// Angles are in radians and y grows downwards, so a growing angle runs clockwise on screen: round
// the front hub with r 4.2, angle 0 gives (64.2, 76.5) and a quarter turn gives (60, 80.7), below
// the hub.
QPointF polar(QPointF c, double r, double a)
{
    return c + QPointF(std::cos(a) * r, std::sin(a) * r);
}

// The darker line goes first and is 0.9 wider, so 0.45 of it stays visible on each side as an
// outline. The highlight is moved straight up the screen whatever way the tube runs.
void tube(QPainter& p, QPointF a, QPointF b, double width, const QColor& colour)
{
    p.setPen(QPen(colour.darker(170), width + 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    // A thin highlight along the top makes the paint shine.
    const QPointF n(0, -width * 0.22);
    p.setPen(QPen(colour.lighter(165), width * 0.28, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a + n, b + n);
}

// Sizes are fractions of r. The tyre is a stroke 0.2 r wide centred on 0.9 r, so its outer edge
// lands exactly on r. Only the bead and the hub are filled, so whatever was drawn earlier shows
// between the spokes.
void wheel(QPainter& p, QPointF c, double r, double turn, int spokes, bool far)
{
    const QColor tyre = far ? kTyre.darker(130) : kTyre;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tyre, r * 0.2));
    p.drawEllipse(c, r * 0.9, r * 0.9);
    p.setPen(QPen(tyre.lighter(160), r * 0.04));
    p.drawEllipse(c, r * 0.96, r * 0.96);
    const QColor metal = far ? kChrome.darker(140) : kChrome;
    p.setPen(QPen(metal.darker(120), r * 0.07));
    p.drawEllipse(c, r * 0.78, r * 0.78);
    // The floor of 0.45 is for the small wheels, where 7.5 * 0.035 would give about 0.26; the
    // front wheel's 0.56 stands.
    p.setPen(QPen(metal, std::max(0.45, r * 0.035), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < spokes; ++i) {
        const double a = turn + i * 2 * kPi / spokes;
        p.drawLine(polar(c, r * 0.12, a), polar(c, r * 0.76, a));
    }
    // One red reflector bead so the turning reads even where the spokes alias.
    if (!far) {
        p.setPen(QPen(QColor(120, 0, 0), 0.3));
        p.setBrush(QColor(236, 40, 40));
        // Half a spoke gap past the first spoke, so that no spoke runs through the bead; with five
        // spokes that is 36 degrees.
        p.drawEllipse(polar(c, r * 0.58, turn + kPi / spokes), r * 0.11, r * 0.11);
    }
    QRadialGradient hub(c + QPointF(-r * 0.05, -r * 0.05), r * 0.22);
    hub.setColorAt(0, Qt::white);
    hub.setColorAt(1, metal.darker(130));
    p.setPen(QPen(metal.darker(180), 0.4));
    p.setBrush(hub);
    p.drawEllipse(c, r * 0.16, r * 0.16);
}

// Two-bone leg from hip to pedal; the knee bends forward and up.
QPointF knee(QPointF hip, QPointF foot)
{
    const QPointF d = foot - hip;
    double dist = std::hypot(d.x(), d.y());
    // Keeps the reach just short of a straight leg, so the triangle below still exists when the
    // pedal is a hair too far away. leg() draws the shin to the real pedal all the same.
    dist = std::min(dist, kThigh + kShin - 0.01);
    // The law of cosines gives the angle at the hip between the thigh and the line to the foot. It
    // divides by dist, so hip and foot must not coincide; the pedal circle stays about 20 away.
    const double a =
        std::acos(std::clamp((kThigh * kThigh + dist * dist - kShin * kShin) / (2 * kThigh * dist), -1.0, 1.0));
    const double base = std::atan2(d.y(), d.x());
    // Taking the angle away swings the thigh upwards on screen; adding it would bend the knee the
    // other way. For the near pedal of cycle00, at about (61.4, 72.6), base is 42.5 degrees and a
    // is 38.3, so the thigh points 4.2 degrees below level and the knee lands near (59.2, 58.5).
    return polar(hip, kThigh, base - a);
}

// Thigh, shin and paw are drawn in that order, so each covers the end of the one before. The far
// leg gets darker colours and no fur texture, which sets it back behind the frame.
void leg(QPainter& p, QPointF pedal, const BearLook& look, bool far, std::uint64_t seed)
{
    const QPointF k = knee(kHip, pedal);
    const QColor fur = far ? look.fur.darker(135) : look.fur;
    const QColor edge = look.furShade.darker(far ? 170 : 130);
    auto limb = [&](QPointF a, QPointF b, double w) {
        p.setPen(QPen(edge, w + 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(fur, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    };
    limb(kHip, k, 8.5);
    limb(k, pedal + QPointF(-1, -1.5), 7.5);
    // The foot: a round paw resting on the pedal, its pad towards the front.
    QPainterPath foot;
    foot.addEllipse(pedal + QPointF(0.8, -1.6), 5.2, 3.8);
    p.setPen(QPen(edge, 0.5));
    p.setBrush(fur);
    p.drawPath(foot);
    drawFur(p, foot, fur, 1.0, far ? 0 : look.texture * 0.7, seed);
    p.setPen(Qt::NoPen);
    p.setBrush(far ? look.pads.darker(130) : look.pads);
    p.drawEllipse(pedal + QPointF(5.0, -1.6), 1.2, 3.0);
}

// The tread is not turned with the crank, so it stays level under the paw at each angle; at is the
// end of the crank arm.
void pedal(QPainter& p, QPointF at, bool far)
{
    const QColor c = far ? QColor(60, 60, 70) : QColor(36, 36, 44);
    p.setPen(QPen(c.darker(150), 0.4));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(at.x() - 3.2, at.y() - 0.3, 6.4, 2.2), 0.8, 0.8);
    p.setBrush(QColor(250, 190, 40));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(at.x() + 2.2, at.y() + 0.2, 0.9, 1.2));
}

// tricycleFrames() fills this by position, so a field added or moved here changes what its
// initialisers mean.
struct Frame {
    double crank;  // angle of the near crank, radians, clockwise on screen
    double yaw;    // head turn: pi/2 in profile, 0 facing us
    double tongue;
    bool happy;
    double wave;  // phase of the scarf and pennant
};

// Paints back to front on a card of 83 by 100 units, so the order of the blocks alone decides what
// hides what. Pen and brush carry over from one shape to the next (the torso uses the tail's pen),
// so a block that is moved must set both itself.
QImage drawFrame(const Frame& f)
{
    Canvas c(83, 100, 4);
    QPainter p;
    beginPainter(p, c);

    // The card: pale yellow with a dark red edge and a faint inner rule.
    p.fillRect(QRectF(0, 0, 83, 100), QColor(128, 18, 22));
    QLinearGradient paper(QPointF(0, 0), QPointF(83, 100));
    paper.setColorAt(0, QColor(255, 250, 206));
    paper.setColorAt(1, QColor(250, 234, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(3, 3, 77, 94), 3.5, 3.5);
    p.setPen(QPen(QColor(214, 120, 90, 150), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.8, 4.8, 73.4, 90.4), 2.5, 2.5);

    // A few grass tufts and the ground's shadow.
    p.setPen(QPen(QColor(140, 190, 90), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (double gx : {9.0, 30.0, 73.0}) {
        p.drawLine(QPointF(gx, 93), QPointF(gx - 1.2, 89.5));
        p.drawLine(QPointF(gx + 1, 93), QPointF(gx + 1.3, 89));
        p.drawLine(QPointF(gx + 2, 93), QPointF(gx + 3.2, 90));
    }
    // The gradient is round but the ellipse is only 3.2 high, so the shade fades towards the sides
    // and hardly at all up and down.
    QRadialGradient shadow(QPointF(42, 93), 36);
    shadow.setColorAt(0, QColor(120, 90, 40, 110));
    shadow.setColorAt(1, QColor(120, 90, 40, 0));
    p.setBrush(shadow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(42, 93), 36, 3.2);

    BearLook look;
    look.texture = 0.8;

    // The pennant on its whippy pole, flapping with the ride.
    {
        const QPointF base(13, 84);
        const QPointF tip(15 + std::sin(f.wave) * 0.8, 46);
        p.setPen(QPen(QColor(120, 120, 130), 0.7, Qt::SolidLine, Qt::RoundCap));
        QPainterPath pole;
        pole.moveTo(base);
        pole.quadTo(QPointF(12, 64), tip);
        p.setBrush(Qt::NoBrush);
        p.drawPath(pole);
        QPainterPath flag;
        flag.moveTo(tip);
        const double flap = std::sin(f.wave) * 2.0;
        // The free end trails to the left, behind the ride, and is drawn in as it swings: at a
        // full flap of 2 it is 11.2 from the pole instead of 12.
        flag.quadTo(tip + QPointF(-6, 2 + flap), tip + QPointF(-12 + std::abs(flap) * 0.4, 4.5 + flap));
        flag.quadTo(tip + QPointF(-6, 5 - flap * 0.5), tip + QPointF(0, 8));
        flag.closeSubpath();
        p.setPen(QPen(QColor(170, 70, 0), 0.4));
        p.setBrush(QColor(255, 150, 30));
        p.drawPath(flag);
    }

    const QPointF nearPedal = polar(kFrontHub, kCrank, f.crank);
    // Half a turn apart, so one pedal is up while the other is down: in cycle00 the near one is
    // about 3.9 above the hub and the far one as much below.
    const QPointF farPedal = polar(kFrontHub, kCrank, f.crank + kPi);

    // Far side first: the far rear wheel, the far crank, pedal and leg.
    wheel(p, kRearHub + QPointF(-2.2, -1.4), kRearRadius, f.crank * kFrontRadius / kRearRadius + 0.3, 6, true);
    p.setPen(QPen(kChrome.darker(150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(kFrontHub, farPedal);
    pedal(p, farPedal, true);
    leg(p, farPedal, look, true, 501);

    // The frame.
    const QPointF headTop(56.5, 48.5), headLow(58, 57), rearJoint(20, 82);
    // The small wheel covers the same ground as the front one, so it turns 16 / 7.5 times as fast:
    // a quarter turn of the crank becomes 192 degrees.
    wheel(p, kRearHub, kRearRadius, f.crank * kFrontRadius / kRearRadius, 6, false);
    tube(p, rearJoint, QPointF(41, 66), 2.6, kFrame);
    tube(p, QPointF(41, 66), headLow, 2.6, kFrame);
    tube(p, QPointF(41, 66), QPointF(43.5, 59.5), 2.0, kChrome.darker(110));
    tube(p, QPointF(10.5, 85.5), QPointF(26, 85.5), 2.2, kFrame);  // rear step
    // The saddle.
    QLinearGradient sg(QPointF(0, 56), QPointF(0, 61));
    sg.setColorAt(0, QColor(90, 60, 40));
    sg.setColorAt(1, QColor(40, 24, 18));
    p.setPen(QPen(QColor(30, 18, 12), 0.4));
    p.setBrush(sg);
    p.drawRoundedRect(QRectF(37.5, 57, 11, 3.6), 1.8, 1.8);

    // Bear body: a round tummy leaning forward, with a stubby tail.
    p.setPen(QPen(look.furShade.darker(130), 0.55));
    p.setBrush(look.fur);
    p.drawEllipse(QPointF(34.2, 52.2), 2.8, 2.8);
    p.save();
    // Until restore() the origin is the middle of the body, and the 12 degrees tip its top
    // forward, to the right. Without the restore, the fork and all that follows would be shifted
    // and tilted too.
    p.translate(43, 45);
    p.rotate(12);
    QPainterPath torso;
    torso.addEllipse(QPointF(0, 0), 9.5, 12.5);
    QRadialGradient tg(QPointF(-3, -5), 16);
    tg.setColorAt(0, look.furLight);
    tg.setColorAt(0.5, look.fur);
    tg.setColorAt(1, look.furShade);
    p.setBrush(tg);
    p.drawPath(torso);
    drawFur(p, torso, look.fur, 1.0, look.texture, 77);
    QPainterPath belly;
    belly.addEllipse(QPointF(4.5, 2), 4.5, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(look.muzzle.darker(104));
    // The cut keeps the belly patch inside the body's outline, which it would slightly overrun at
    // the lower front.
    p.drawPath(belly.intersected(torso));
    p.restore();

    // Fork and front wheel, then the near crank and pedal, then the near leg over them.
    tube(p, kFrontHub, headTop, 2.2, kChrome.darker(105));
    tube(p, headLow, QPointF(56.8, 50.5), 3.4, kFrame);
    // The pedals are fixed to this wheel, so it takes the crank angle as it is. Five spokes are 72
    // degrees apart, so a quarter turn shifts the pattern by 18 degrees; with four spokes the
    // cycle frames would show the same wheel.
    wheel(p, kFrontHub, kFrontRadius, f.crank, 5, false);
    p.setPen(QPen(kChrome.darker(125), 1.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(kFrontHub, nearPedal);
    p.setPen(QPen(kChrome.lighter(110), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(kFrontHub, nearPedal);
    pedal(p, nearPedal, false);
    leg(p, nearPedal, look, false, 502);

    // Handlebar with a bell and streamers.
    tube(p, headTop, QPointF(55.8, 44), 1.6, kChrome.darker(110));
    tube(p, QPointF(56.5, 44.2), QPointF(50.5, 43), 1.6, kChrome.darker(110));
    p.setPen(QPen(QColor(30, 30, 36), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(51.5, 43.2), QPointF(49.2, 42.8));
    QRadialGradient bell(QPointF(57.2, 41.6), 2.4);
    bell.setColorAt(0, QColor(255, 250, 200));
    bell.setColorAt(1, QColor(210, 170, 40));
    p.setPen(QPen(QColor(140, 100, 20), 0.3));
    p.setBrush(bell);
    p.drawEllipse(QPointF(57.2, 42.2), 1.9, 1.6);

    // Head, then the scarf around the neck, then the arm reaching for the grip.
    HeadPose head;
    head.yaw = f.yaw;
    head.pitch = 0.12;
    // Tilts the head only on the way round: the sine is 0 in profile and full face, while yaw 1.0
    // gives about 3.6 and 0.45 about 3.1.
    head.roll = 4 * std::sin(f.yaw * 2);
    head.tongue = f.tongue;
    head.happyEyes = f.happy;
    head.smile = 1;
    drawBearHead(p, kHeadCentre, kHeadRadius, look, head, 900);

    {
        const QColor red(214, 30, 40);
        QPainterPath tail;
        const double w = f.wave;
        tail.moveTo(38, 34.5);
        // The phase runs ahead and the swing grows towards the free end (1.5, 2, 2.5), so the wave
        // seems to travel along the scarf. The lower edge below reuses the same phases, which
        // keeps the cloth's width nearly even.
        tail.cubicTo(QPointF(33, 35 + std::sin(w) * 1.5), QPointF(29, 33 + std::sin(w + 1) * 2),
                     QPointF(24.5, 35 + std::sin(w + 2) * 2.5));
        tail.lineTo(QPointF(25.5, 38.5 + std::sin(w + 2) * 2.5));
        tail.cubicTo(QPointF(30, 37 + std::sin(w + 1) * 2), QPointF(34, 39 + std::sin(w) * 1.2), QPointF(39, 38));
        tail.closeSubpath();
        p.setPen(QPen(red.darker(170), 0.45));
        p.setBrush(red);
        p.drawPath(tail);
        p.setPen(QPen(QColor(255, 255, 255), 0.8));
        p.drawLine(QPointF(27.5, 34.8 + std::sin(w + 2) * 2.2), QPointF(28.3, 38.2 + std::sin(w + 2) * 2.2));
        p.drawLine(QPointF(31, 34.4 + std::sin(w + 1.5) * 1.8), QPointF(31.6, 37.9 + std::sin(w + 1.5) * 1.8));
        QPainterPath band;
        // The band comes after the tail because it covers the tail's root at x 38 to 39.
        band.addRoundedRect(QRectF(37, 33, 15, 5), 2.5, 2.5);
        p.setPen(QPen(red.darker(170), 0.45));
        p.setBrush(red);
        p.drawPath(band);
        p.setPen(QPen(QColor(255, 255, 255), 0.8));
        for (double sx : {40.5, 44.5, 48.5})
            p.drawLine(QPointF(sx, 33.4), QPointF(sx + 0.6, 37.6));
    }

    const QPointF shoulder(45.5, 39.5), hand(50.5, 43.4);
    p.setPen(QPen(look.furShade.darker(130), 7.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, hand);
    p.setPen(QPen(look.fur, 6.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shoulder, hand);
    p.setPen(Qt::NoPen);
    p.setBrush(look.furLight);
    p.drawEllipse(QPointF(47.2, 40.5), 1.6, 1.1);
    // The painter has to let go of the image before it is read and scaled down.
    p.end();
    return downsample(c.image, c.scale);
}

}  // namespace

// Gives ten pictures, cycle00 to cycle03 and face00 to face05, under the names that BitmapNames()
// lists.
QVector<Picture> tricycleFrames()
{
    QVector<Picture> out;
    // About 20 degrees past the top of the pedal circle, clockwise.
    const double start = -kPi / 2 + 0.35;
    for (int k = 0; k < 4; ++k) {
        // Crank and wave both advance a quarter turn per picture, so the step from cycle03 back to
        // cycle00 is as large as the others.
        Frame f{start + k * kPi / 2, kPi / 2, 0, false, k * kPi / 2};
        out.push_back({QString("cycle%1").arg(k, 2, 10, QChar('0')), drawFrame(f)});
    }
    // The turn towards the viewer, then the tongue: face00 is profile, face03 full face.
    const Frame faces[6] = {
        {start, kPi / 2, 0, false, 0}, {start, 1.0, 0, false, 0.4},    {start, 0.45, 0, false, 0.8},
        {start, 0.0, 0, false, 1.2},   {start, 0.0, 0.55, false, 1.6}, {start, 0.0, 1.0, true, 2.0},
    };
    // The crank stays at start, so the bear stops pedalling while scarf and pennant move on by 0.4
    // each time. face00 has the same values as cycle00, so the turn follows on from that picture
    // without a jump.
    for (int k = 0; k < 6; ++k)
        out.push_back({QString("face%1").arg(k, 2, 10, QChar('0')), drawFrame(faces[k])});
    return out;
}

}  // namespace klunk::art
