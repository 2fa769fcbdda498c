/*
 * Paints a cartoon bear with QPainter, either the head alone or a whole sitting figure. Points on
 * the head are placed in 3D on a unit sphere, turned by yaw and pitch, then flattened to the
 * screen by dropping depth, so the features shift, narrow or vanish as the head turns. The body is
 * flat 2D artwork sized in multiples of the head radius, with the turned head painted over it.
 * Nothing is depth-sorted: what lies in front is decided purely by painting order, so moving a
 * block changes what it covers. Fur strokes come from seeds passed in by the caller, with a
 * different offset for each furry part.
 */
#include "bear.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace klunk::art {

namespace {

struct V3 {
    double x, y, z;
};

V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(V3 a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

// Head coordinates: x to the viewer's right when the bear faces us, y up, z towards the viewer.
V3 onSphere(double longitude, double latitude)
{
    // Longitude 0, latitude 0 gives (0, 0, 1), the middle of the face. Longitude grows towards +x
    // and latitude towards the crown, both in radians, and the result has length 1, so callers
    // multiply it to move off the surface.
    return {std::sin(longitude) * std::cos(latitude), std::sin(latitude), std::cos(longitude) * std::cos(latitude)};
}

// Rotation of the head, in radians, seen without perspective. Positive yaw carries the face
// towards +x on screen and positive pitch nods it down, bringing the top of the head towards the
// viewer.
struct View {
    double yaw, pitch;
    // Yaw is applied first, about the vertical axis, and pitch second, about the screen's
    // horizontal axis. Swapping them would make a turned head tilt sideways when it nods. For
    // points on the sphere yaw simply adds to the longitude.
    V3 turn(V3 v) const
    {
        const double x1 = v.x * std::cos(yaw) + v.z * std::sin(yaw);
        const double z1 = -v.x * std::sin(yaw) + v.z * std::cos(yaw);
        const double y2 = v.y * std::cos(pitch) - z1 * std::sin(pitch);
        const double z2 = z1 * std::cos(pitch) + v.y * std::sin(pitch);
        return {x1, y2, z2};
    }
    // Screen position in head units (y down).
    QPointF screen(V3 v) const
    {
        const V3 t = turn(v);
        return {t.x, -t.y};
    }
    // For a unit vector this is the cosine of its angle to the line of sight: 1 faces the viewer,
    // 0 is on the outline and negative is behind the head. The drawing code uses it both to hide
    // and to narrow features.
    double depth(V3 v) const { return turn(v).z; }
};

QPainterPath circle(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

}  // namespace

// Covers the clip shape with short, mostly downward strokes, half of them lighter than the base
// and half darker. size is in the painter's current units, so 0.09 inside the scaled head and r *
// 0.09 on the body give matching fur. The generator is local, so other drawing does not disturb
// the pattern.
void drawFur(QPainter& p, const QPainterPath& clip, const QColor& base, double size, double strength,
             std::uint64_t seed)
{
    if (strength <= 0)
        return;
    Rng rng(seed);
    const QRectF box = clip.boundingRect();
    // Density follows the area of the bounding box, not of the shape, and strokes landing outside
    // are clipped away. The unit head has a 2 by 2 box, so size 0.09 at strength 1 gives 4 /
    // 0.0081 * 2.2, or 1086 strokes.
    const int count = int(box.width() * box.height() / (size * size) * 2.2 * strength);
    p.save();
    // Intersecting keeps a clip the caller may already have set. The default operation would
    // replace it and let fur spill outside.
    p.setClipPath(clip, Qt::IntersectClip);
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.range(box.left(), box.right()), rng.range(box.top(), box.bottom()));
        // A quarter turn points straight down because screen y grows downwards. The spread of 0.9
        // radians either way keeps every stroke falling.
        const double angle = 1.5708 + rng.range(-0.9, 0.9);
        const double len = size * rng.range(0.6, 1.3);
        const QPointF to = at + QPointF(std::cos(angle) * len, std::sin(angle) * len);
        const bool light = rng.uniform() < 0.5;
        QColor c = light ? base.lighter(int(118 + rng.range(0, 22))) : base.darker(int(118 + rng.range(0, 30)));
        // Strength scales opacity as well as the stroke count, so the effect fades faster than
        // linearly. It has to stay below about 2.8 for the alpha to remain within 0 to 1.
        c.setAlphaF(float(0.35 * strength));
        p.setPen(QPen(c, size * 0.22, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at, to);
    }
    p.restore();
}

// Paints from back to front: ears, head, cheeks, muzzle, mouth, nose, eyes, then the cap if there
// is one. yaw and pitch go to std::sin and std::cos and are in radians, while roll goes to
// QPainter::rotate and is in degrees.
void drawBearHead(QPainter& p, QPointF centre, double radius, const BearLook& look, const HeadPose& pose,
                  std::uint64_t seed)
{
    const View view{pose.yaw, pose.pitch};
    p.save();
    p.translate(centre);
    p.rotate(pose.roll);
    // From here on the head is a circle of radius 1 at the origin, and pen widths scale along with
    // it. Lengths below are therefore fractions of the head radius, and roll needs no further
    // handling.
    p.scale(radius, radius);
    const double line = 0.045;
    const QPen outline(look.furShade.darker(130), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Ears: cups on the upper sides of the head. Drawn before the head so the head overlaps their base,
    // unless a cap sits on the head, in which case they poke out over it.
    auto drawEars = [&]() {
        for (int side : {-1, 1}) {
            // A cap would hide ears in their usual place, so they move lower and further out.
            // Facing front, the right ear's centre goes from about (0.51, -0.70) to (0.83, -0.53)
            // on screen.
            const V3 at = pose.cap ? onSphere(side * 1.25, 0.55) * 1.02 : onSphere(side * 1.0, 0.86) * 0.93;
            const QPointF c = view.screen(at);
            const double r = 0.37;
            QRadialGradient g(c + QPointF(-0.1, -0.12), r * 1.3);
            g.setColorAt(0, look.furLight);
            g.setColorAt(0.7, look.fur);
            g.setColorAt(1, look.furShade);
            p.setPen(outline);
            p.setBrush(g);
            p.drawEllipse(c, r, r);
            // The inner ear faces forward: it shrinks as the ear turns away.
            const V3 normal = view.turn(V3{side * 0.45, 0.35, 0.82});
            if (normal.z > 0.05) {
                const double s = 0.35 + 0.65 * normal.z;
                const QPointF ic = c + QPointF(normal.x * 0.08, -normal.y * 0.06 + 0.03);
                p.setPen(Qt::NoPen);
                p.setBrush(look.innerEar);
                p.save();
                p.translate(ic);
                // The rotation lines the shortened axis up with the direction in which the ear
                // tilts, so it foreshortens the right way for any mix of yaw and pitch. y is
                // negated because the screen's y axis points down.
                const double ang = std::atan2(-normal.y, normal.x) * 180 / M_PI;
                p.rotate(ang);
                p.drawEllipse(QPointF(0, 0), 0.21 * s, 0.21);
                p.restore();
            }
        }
    };
    if (!pose.cap)
        drawEars();

    // Head.
    const QPainterPath head = circle({0, 0}, 1.0);
    // The highlight sits at a fixed upper-left spot instead of being turned by the view, so the
    // light seems to stay put while the face moves beneath it.
    QRadialGradient hg(QPointF(-0.35, -0.45), 1.55);
    hg.setColorAt(0, look.furLight);
    hg.setColorAt(0.45, look.fur);
    hg.setColorAt(1, look.furShade);
    p.setPen(outline);
    p.setBrush(hg);
    p.drawPath(head);
    drawFur(p, head, look.fur, 0.09, look.texture, seed);

    // Rosy cheeks.
    if (pose.blush) {
        for (int side : {-1, 1}) {
            const V3 at = onSphere(side * 0.82, -0.18);
            const double d = view.depth(at);
            // The far cheek disappears before it reaches the outline. At yaw 0.9 and no pitch the
            // right cheek is at longitude 0.82 + 0.9 = 1.72, where the depth is negative, so only
            // the left one is painted.
            if (d <= 0.05)
                continue;
            const QPointF c = view.screen(at);
            QRadialGradient g(c, 0.2);
            g.setColorAt(0, QColor(240, 110, 110, 120));
            g.setColorAt(1, QColor(240, 110, 110, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, 0.2 * (0.4 + 0.6 * d), 0.15);
        }
    }

    // Muzzle: an ellipsoid pushed out of the face, so in profile it makes the snout.
    const V3 mc = onSphere(0, -0.36) * 0.76;
    const double ma = 0.5, mb = 0.37, mdepth = 0.5;
    const QPointF mcs = view.screen(mc);
    // Half-width of the turned ellipsoid's outline, combining its side and depth axes. Both are
    // 0.5 at present, so the result is 0.5 at any yaw, and the formula only matters if they are
    // made to differ. The snout shows in profile because the centre moves: at a quarter turn it
    // lies at x = 0.71, so the muzzle reaches 1.21, past the head's edge at 1.
    const double mrx = std::sqrt(std::pow(ma * std::cos(pose.yaw), 2) + std::pow(mdepth * std::sin(pose.yaw), 2));
    QRadialGradient mg(mcs + QPointF(-0.12, -0.12), 0.6);
    mg.setColorAt(0, look.muzzle.lighter(108));
    mg.setColorAt(1, look.muzzle.darker(112));
    p.setPen(QPen(look.muzzle.darker(140), line * 0.8));
    p.setBrush(mg);
    p.drawEllipse(mcs, mrx, mb);

    auto muzzlePoint = [&](double x, double y) {
        // A point on the front of the muzzle ellipsoid, x and y in its own half-axes.
        const double zz = std::sqrt(std::max(0.0, 1 - x * x - y * y));
        return mc + V3{x * ma, y * mb, zz * mdepth};
    };
    // Tells whether a muzzle point faces the viewer. It turns the point's direction before the
    // half-axes are applied and uses that in place of the exact surface normal, which is enough
    // for a sign test.
    auto muzzleFacing = [&](double x, double y) {
        const double zz = std::sqrt(std::max(0.0, 1 - x * x - y * y));
        return view.turn(V3{x, y, zz}).z;
    };

    // Mouth: a little "w" drawn on the muzzle surface, so it turns with the head.
    {
        QPainterPath mouth;
        bool started = false;
        auto add = [&](double x, double y) {
            // A hidden point ends the current stroke, and the next visible one starts a new stroke
            // with moveTo. Without the reset a straight line would be drawn across the hidden
            // stretch. The slightly negative limit lets the line run just past the edge.
            if (muzzleFacing(x, y) < -0.05) {
                started = false;
                return;
            }
            const QPointF s = view.screen(muzzlePoint(x, y));
            if (!started)
                mouth.moveTo(s);
            else
                mouth.lineTo(s);
            started = true;
        };
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            // smile sets how far the curve sags between its ends. Halfway along with smile 1, y is
            // -0.28 - 0.22 - 0.01 = -0.51, while smile 0 leaves the stroke almost flat.
            add(-0.55 + 0.55 * t, -0.28 - 0.22 * pose.smile * std::sin(t * M_PI) - 0.02 * (1 - t));
        }
        started = false;
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            add(0.55 * t, -0.3 - 0.22 * pose.smile * std::sin(t * M_PI) + 0.02 * t);
        }
        started = false;
        add(0, 0.05);
        add(0, -0.3);
        // The dark opening has to go down before the mouth line, and the tongue after it, so that
        // the line shows over the opening and the tongue hangs over both.
        if (pose.tongue > 0) {
            // Open mouth behind the tongue.
            const QPointF mo = view.screen(muzzlePoint(0, -0.42));
            const double w = 0.16 * (0.5 + 0.5 * std::abs(std::cos(pose.yaw)));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 30, 40));
            p.drawEllipse(mo, w, 0.07 + 0.03 * pose.tongue);
        }
        p.setPen(QPen(look.nose, 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mouth);
        if (pose.tongue > 0) {
            const QPointF top = view.screen(muzzlePoint(0, -0.4));
            const double w = 0.15 * (0.5 + 0.5 * std::abs(std::cos(pose.yaw)));
            const double len = 0.12 + 0.3 * pose.tongue;
            QPainterPath t;
            t.moveTo(top + QPointF(-w, 0));
            t.lineTo(top + QPointF(-w, len - w));
            // The sides stop one half-width short of the tip and this lower half circle finishes
            // it, so the total length is len. Seen from the front with tongue 1, len is 0.42, the
            // sides are 0.27 and the rounded end adds 0.15.
            t.arcTo(QRectF(top.x() - w, top.y() + len - 2 * w, 2 * w, 2 * w), 180, 180);
            t.lineTo(top + QPointF(w, 0));
            t.closeSubpath();
            QLinearGradient tg(top, top + QPointF(0, len));
            tg.setColorAt(0, look.tongue.darker(115));
            tg.setColorAt(1, look.tongue.lighter(115));
            p.setPen(QPen(look.tongue.darker(150), 0.03));
            p.setBrush(tg);
            p.drawPath(t);
            p.setPen(QPen(look.tongue.darker(135), 0.025, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(top + QPointF(0, 0.04), top + QPointF(0, len * 0.6));
        }
    }

    // Nose: a soft rounded triangle at the front of the muzzle, with a shine.
    {
        const QPointF n = view.screen(muzzlePoint(0, 0.18));
        // The nose narrows with yaw but keeps 55 percent of its width in full profile, since a
        // real nose has depth as well. The shine is scaled by w / 0.2 to narrow with it.
        const double w = 0.2 * (0.55 + 0.45 * std::abs(std::cos(pose.yaw)));
        QPainterPath nose;
        nose.moveTo(n + QPointF(-w, -0.07));
        nose.cubicTo(n + QPointF(-w, -0.16), n + QPointF(w, -0.16), n + QPointF(w, -0.07));
        nose.cubicTo(n + QPointF(w, 0.02), n + QPointF(0.05, 0.12), n + QPointF(0, 0.12));
        nose.cubicTo(n + QPointF(-0.05, 0.12), n + QPointF(-w, 0.02), n + QPointF(-w, -0.07));
        QRadialGradient ng(n + QPointF(-0.05, -0.08), 0.25);
        ng.setColorAt(0, look.nose.lighter(200));
        ng.setColorAt(1, look.nose);
        p.setPen(Qt::NoPen);
        p.setBrush(ng);
        p.drawPath(nose);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(n + QPointF(-0.05 * w / 0.2, -0.08), 0.05 * w / 0.2, 0.03);
    }

    // Eyes.
    for (int side : {-1, 1}) {
        const V3 at = onSphere(side * 0.42 * look.eyeSpread, 0.2) * 1.0;
        const double d = view.depth(at);
        // An eye that is nearly edge-on is dropped entirely; otherwise it would remain as a sliver
        // on the outline.
        if (d <= 0.08)
            continue;
        const QPointF c = view.screen(at);
        const double sx = std::min(1.0, 0.55 + 0.45 * d);
        // The wink applies to side 1 alone, and only while that eye is right of centre on screen.
        // happyEyes closes both whatever the wink says.
        const bool closed = pose.happyEyes || (pose.winkRight && view.screen(at).x() > 0 && side == 1);
        if (closed) {
            QPainterPath arc;
            arc.moveTo(c + QPointF(-0.12 * sx, 0.03));
            arc.quadTo(c + QPointF(0, -0.11), c + QPointF(0.12 * sx, 0.03));
            p.setPen(QPen(look.eye, 0.055, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(look.eye);
        const double e = look.eyeSize;
        p.drawEllipse(c, 0.115 * sx * e, 0.135 * e);
        p.setBrush(QColor(255, 255, 255, 235));
        // The glints are offset the same way in both eyes, not mirrored, so they read as
        // reflections of a single light.
        p.drawEllipse(c + QPointF((-0.035 * sx + 0.01) * e, -0.05 * e), 0.045 * sx * e, 0.045 * e);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(c + QPointF(0.04 * sx * e, 0.05 * e), 0.02 * sx * e, 0.02 * e);
    }

    // A cap: the part of a slightly larger sphere above a latitude, with a peak towards the face.
    if (pose.cap) {
        const double R = 1.06;
        const double rim = 0.45;
        // The rim is a level circle at latitude 0.45, which the view flattens into an ellipse: cy
        // is its centre, ex and ey its half-axes. At pitch 0 it is a straight line at y = -0.46.
        // At pitch 0.3 the centre is at -0.44 and ey is 0.28, so the front edge dips to about
        // -0.16. Yaw has no effect because the circle is symmetric.
        const double cy = -R * std::sin(rim) * std::cos(pose.pitch);
        const double ex = R * std::cos(rim);
        const double ey = R * std::cos(rim) * std::sin(pose.pitch);
        QPainterPath upper;
        upper.addEllipse(QPointF(0, cy), ex, ey);
        QPainterPath above;
        above.addRect(QRectF(-2, -2, 4, 2 + cy));
        // The crown is the part of the cap's disc that lies above the rim's centre line or inside
        // the rim ellipse. The ellipse supplies the curved front edge when the head nods forward.
        const QPainterPath crown = circle({0, 0}, R).intersected(upper.united(above));
        QRadialGradient cg(QPointF(-0.3, -0.9), 1.2);
        cg.setColorAt(0, pose.capColour.lighter(150));
        cg.setColorAt(0.55, pose.capColour);
        cg.setColorAt(1, pose.capColour.darker(150));
        p.setPen(QPen(pose.capColour.darker(220), line));
        p.setBrush(cg);
        p.drawPath(crown);
        // Seams from the rim to the button.
        p.setPen(QPen(pose.capColour.darker(160), 0.03, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 6; ++k) {
            // Six seams, 60 degrees apart, run from the rim to the top. The offset of 0.5 keeps a
            // seam from running down the middle of the face; the nearest two lie on either side at
            // 0.5 and about -0.55.
            const double lon = k * M_PI / 3 + 0.5;
            QPainterPath seam;
            bool started = false;
            for (int i = 0; i <= 16; ++i) {
                const double lat = rim + (M_PI / 2 - rim) * i / 16.0;
                const V3 pt = onSphere(lon, lat) * R;
                if (view.depth(pt) < 0) {
                    started = false;
                    continue;
                }
                if (!started)
                    seam.moveTo(view.screen(pt));
                else
                    seam.lineTo(view.screen(pt));
                started = true;
            }
            p.drawPath(seam);
        }
        const QPointF top = view.screen(onSphere(0, M_PI / 2) * R);
        p.setPen(QPen(pose.capColour.darker(220), 0.03));
        p.setBrush(pose.capColour.lighter(120));
        // The button flattens as the cap is seen from the side. The floor of 0.4 leaves it 0.04
        // high when pitch is zero or negative, where the sine would give nothing or less.
        p.drawEllipse(top, 0.1, 0.1 * std::max(0.4, std::sin(pose.pitch) * 2.5));
        // Peak: a flat half-moon in the plane of the rim, reaching out in the face's direction.
        QPolygonF peak;
        const double ry = R * std::sin(rim);
        for (int i = 0; i <= 24; ++i) {
            const double lon = -1.25 + 2.5 * i / 24.0;
            peak << view.screen(V3{std::sin(lon) * ex, ry, std::cos(lon) * ex});
        }
        // The outer edge runs backwards so that the 50 points form one closed band; going forwards
        // would make the polygon cross itself. The peak reaches 0.42 beyond the rim at the centre
        // and about 0.06 at the ends.
        for (int i = 24; i >= 0; --i) {
            const double lon = -1.25 + 2.5 * i / 24.0;
            const double reach = ex + 0.42 * std::cos(lon * 1.15);
            peak << view.screen(V3{std::sin(lon) * reach, ry - 0.06, std::cos(lon) * reach});
        }
        QLinearGradient pg(view.screen(V3{0, ry, ex}), view.screen(V3{0, ry, ex + 0.42}));
        pg.setColorAt(0, pose.capColour.darker(135));
        pg.setColorAt(1, pose.capColour.darker(105));
        p.setPen(QPen(pose.capColour.darker(220), line));
        p.setBrush(pg);
        p.drawPolygon(peak);
        // With a cap the ears come last, so they overlap both the crown and the peak.
        drawEars();
    }
    p.restore();
}

// Paints a bow tie centred on c. squash scales the horizontal direction only, outline included, so
// values below 1 make it look turned to the side.
void drawBowTie(QPainter& p, QPointF c, double width, const QColor& colour, double squash)
{
    p.save();
    p.translate(c);
    p.scale(squash, 1);
    const double w = width / 2;
    const double h = width * 0.32;
    QPainterPath wings;
    for (int side : {-1, 1}) {
        wings.moveTo(side * w * 0.12, -h * 0.2);
        // The outer control points sit at 1.25h, but the curve itself crests at about 0.86h, so
        // the wings stay within the gradient's span of -h to h.
        wings.cubicTo(side * w * 0.5, -h * 0.9, side * w, -h * 1.25, side * w, -h * 0.2);
        wings.lineTo(side * w, h * 0.2);
        wings.cubicTo(side * w, h * 1.25, side * w * 0.5, h * 0.9, side * w * 0.12, h * 0.2);
        wings.closeSubpath();
    }
    QLinearGradient g(QPointF(0, -h), QPointF(0, h));
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(230), width * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(wings);
    // Polka dots make it a proper bow tie.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 220, 200));
    for (int side : {-1, 1})
        for (const QPointF& d : {QPointF(0.55, -0.35), QPointF(0.75, 0.35), QPointF(0.35, 0.45)})
            p.drawEllipse(QPointF(side * w * d.x(), h * d.y()), width * 0.045, width * 0.045);
    p.setPen(QPen(colour.darker(230), width * 0.04));
    p.setBrush(colour.darker(115));
    // The wings start 0.12w from the centre, which leaves a gap between them. The knot reaches
    // 0.2w each way and has to be painted after them to cover it.
    p.drawRoundedRect(QRectF(-w * 0.2, -h * 0.45, w * 0.4, h * 0.9), w * 0.08, w * 0.08);
    p.restore();
}

void drawPawPad(QPainter& p, QPointF c, double size, const QColor& pad, double angleDeg)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    p.setPen(Qt::NoPen);
    p.setBrush(pad);
    p.drawEllipse(QPointF(0, size * 0.18), size * 0.42, size * 0.34);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(i * size * 0.3, -size * 0.3 - (i == 0 ? size * 0.07 : 0)), size * 0.13, size * 0.15);
    p.restore();
}

// hc is the centre of the head and r its radius, and the rest follows from them. With feet the
// figure reaches 2.89r below hc (1.55 + 0.92 + 0.42), without them 2.57r, and the uncapped ears
// rise about 1.07r above it when the head is upright and faces front. Only the head follows the
// pose in head.
void drawSittingBear(QPainter& p, QPointF hc, double r, const BearLook& look, const HeadPose& head,
                     const SittingPose& body, std::uint64_t seed)
{
    const QPen outline(look.furShade.darker(130), r * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPointF bc = hc + QPointF(0, r * 1.55);  // centre of the tummy
    auto furBrush = [&](QPointF light, double radius) {
        QRadialGradient g(light, radius);
        g.setColorAt(0, look.furLight);
        g.setColorAt(0.5, look.fur);
        g.setColorAt(1, look.furShade);
        return QBrush(g);
    };

    // Arms behind or beside the body: capsules hinged at the shoulders.
    auto drawArm = [&](int side, double raise) {
        const QPointF shoulder = bc + QPointF(side * r * 0.62, -r * 0.55);
        p.save();
        p.translate(shoulder);
        // The arm is modelled hanging straight down from the shoulder. Multiplying by side mirrors
        // the swing, so raise 0 leaves either arm 12 degrees out from the body, and 78 makes it
        // horizontal.
        p.rotate(-side * (12 + raise));  // positive raise swings the arm outwards and up
        QPainterPath arm;
        arm.addRoundedRect(QRectF(-r * 0.27, -r * 0.15, r * 0.54, r * 1.15), r * 0.27, r * 0.27);
        p.setPen(outline);
        p.setBrush(furBrush(QPointF(-r * 0.1, 0), r * 1.2));
        p.drawPath(arm);
        // side + 1 is 0 or 2, which keeps the value non-negative before the cast and gives each
        // arm its own fur pattern.
        drawFur(p, arm, look.fur, r * 0.09, look.texture, seed + 11 + std::uint64_t(side + 1));
        p.setPen(Qt::NoPen);
        p.setBrush(look.pads);
        p.drawEllipse(QPointF(0, r * 0.78), r * 0.17, r * 0.15);
        p.restore();
    };
    // Arms raised by more than 60 degrees are painted after the tummy and feet so they show in
    // front; at 60 or less they go behind. Both later checks use these flags, so each arm is
    // painted exactly once.
    const bool leftHigh = body.leftArm > 60;
    const bool rightHigh = body.rightArm > 60;
    if (!leftHigh)
        drawArm(-1, body.leftArm);
    if (!rightHigh)
        drawArm(1, body.rightArm);

    // Tummy.
    QPainterPath torso;
    torso.addEllipse(bc, r * 0.95, r * 1.02);
    p.setPen(outline);
    p.setBrush(furBrush(bc + QPointF(-r * 0.3, -r * 0.5), r * 1.6));
    p.drawPath(torso);
    drawFur(p, torso, look.fur, r * 0.09, look.texture, seed + 3);
    QPainterPath belly;
    belly.addEllipse(bc + QPointF(0, r * 0.18), r * 0.56, r * 0.62);
    QRadialGradient bg(bc + QPointF(-r * 0.1, 0), r * 0.8);
    bg.setColorAt(0, look.muzzle.lighter(105));
    bg.setColorAt(1, look.muzzle.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(belly);
    // The belly fur is finer and fainter than the coat, and is based on the muzzle colour so the
    // strokes blend with the patch.
    drawFur(p, belly, look.muzzle, r * 0.08, look.texture * 0.6, seed + 5);

    // Legs stick out towards us: round feet showing their pads.
    if (body.showFeet) {
        for (int side : {-1, 1}) {
            const QPointF foot = bc + QPointF(side * r * 0.62, r * 0.92);
            QPainterPath leg;
            leg.addEllipse(foot, r * 0.46, r * 0.42);
            p.setPen(outline);
            p.setBrush(furBrush(foot + QPointF(-r * 0.15, -r * 0.2), r * 0.7));
            p.drawPath(leg);
            drawFur(p, leg, look.fur, r * 0.08, look.texture, seed + 21 + std::uint64_t(side + 1));
            drawPawPad(p, foot + QPointF(0, r * 0.03), r * 0.5, look.pads, side * 8);
        }
    }
    if (leftHigh)
        drawArm(-1, body.leftArm);
    if (rightHigh)
        drawArm(1, body.rightArm);

    // The head goes over the body and any raised arms. The torso's top is 0.53r below hc, well
    // inside the head's circle, so this hides the join and no neck is needed.
    drawBearHead(p, hc, r, look, head, seed + 101);
    if (body.bowTie)
        drawBowTie(p, hc + QPointF(0, r * 1.02), r * 0.95, body.bowTieColour);
}

}  // namespace klunk::art
