// The main window's controls: the button bar, the nine picture buttons, the calculator and the frames of
// the three animated buttons. All 24-bit.

#include "bear.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace klunk::art {

namespace {

// Each final pixel is averaged from 4 × 4 = 16 samples; the 295 × 41 bar is painted at 1180 × 164.
constexpr int kScale = 4;
const QColor kSlot(70, 30, 12);  // the dark groove of the bar, showing at the buttons' rounded corners
// The shared dark colour for outlines and for the lettering on the buttons.
const QColor kInk(40, 30, 40);

// A raised, rounded button face with a soft bevel.
void buttonFace(QPainter& p, QRectF r, const QColor& face)
{
    // The groove colour fills the whole rectangle first, so it remains visible outside the rounded
    // corners.
    p.fillRect(r, kSlot);
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, face.lighter(112));
    g.setColorAt(1, face.darker(112));
    p.setPen(Qt::NoPen);
    // The dark shape is full size and the face laid over it is 1 shorter at the right and bottom,
    // which leaves a thin shadow on those two sides.
    p.setBrush(QColor(30, 10, 0));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(g);
    p.drawRoundedRect(body.adjusted(0, 0, -1, -1), 3.6, 3.6);
    // A single pale stroke runs up the left side, round the corner and along the top. It stops
    // short of the far corners, so the light seems to come from the upper left.
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath hi;
    hi.moveTo(body.left() + 1.2, body.bottom() - 5);
    hi.lineTo(body.left() + 1.2, body.top() + 4);
    hi.quadTo(body.left() + 1.2, body.top() + 1.2, body.left() + 4, body.top() + 1.2);
    hi.lineTo(body.right() - 5, body.top() + 1.2);
    p.drawPath(hi);
}

// Common frame for the pictures here: the callback draws in final-picture units on an enlarged
// canvas, which is then shrunk to an opaque image. The canvas starts in the opaque groove colour,
// so the default black ground of downsample does not show through.
QImage render(int w, int h, const std::function<void(QPainter&)>& draw)
{
    Canvas c(w, h, kScale, kSlot);
    QPainter p;
    beginPainter(p, c);
    draw(p);
    // The painter has to finish before the image is read by downsample.
    p.end();
    return downsample(c.image, kScale);
}

// Pen and brush stay set on return, and some callers draw further shapes with them. The stroke is
// centred on the path, so half its width falls outside the shape.
void outlined(QPainter& p, const QPainterPath& path, const QBrush& fill, double width = 0.8)
{
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath roundRect(QRectF r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The gradient is tied to the rectangle, not to the shape it later fills. Parts of a shape above
// or below the rectangle take the nearer end colour.
QLinearGradient vertical(QRectF r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Makes a four-pointed star from eight corners 45 degrees apart, starting straight up. Even
// corners lie at r and odd ones at 0.32 r: a radius of 6 has its notches at 1.92.
void sparkle(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 - M_PI / 2;
        const double rr = (i % 2 == 0) ? r : r * 0.32;
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    outlined(p, star, colour, 0.6);
}

void coin(QPainter& p, QPointF c, double r)
{
    // The gradient's centre is moved to the upper left for a highlight. The opposite edge lies
    // about 1.42 r from it, beyond the gradient's 1.3 r, and so takes the darkest gold.
    QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(255, 244, 170));
    g.setColorAt(0.6, QColor(246, 190, 40));
    g.setColorAt(1, QColor(190, 120, 10));
    outlined(
        p,
        [&] {
            QPainterPath e;
            e.addEllipse(c, r, r);
            return e;
        }(),
        g, 0.7);
    // The inner circle at 0.7 r reads as the raised rim of the coin.
    p.setPen(QPen(QColor(200, 130, 20), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.7, r * 0.7);
}

// Draws a white plus or a white cross on a shaded disc. The strokes scale with r, so the sign
// keeps its proportions at any size.
void badge(QPainter& p, QPointF c, double r, const QColor& colour, bool plus)
{
    QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.4);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(120));
    QPainterPath e;
    e.addEllipse(c, r, r);
    outlined(p, e, g, 0.7);
    p.setPen(QPen(Qt::white, r * 0.38, Qt::SolidLine, Qt::RoundCap));
    if (plus) {
        p.drawLine(c + QPointF(-r * 0.5, 0), c + QPointF(r * 0.5, 0));
        p.drawLine(c + QPointF(0, -r * 0.5), c + QPointF(0, r * 0.5));
    } else {
        // The offset is smaller than the plus's 0.5 because it applies both ways: 0.42 on each
        // axis makes a diagonal arm about 0.59 r long.
        p.drawLine(c + QPointF(-r * 0.42, -r * 0.42), c + QPointF(r * 0.42, r * 0.42));
        p.drawLine(c + QPointF(-r * 0.42, r * 0.42), c + QPointF(r * 0.42, -r * 0.42));
    }
}

// A sheet of paper with a folded corner and ruled lines.
void paper(QPainter& p, QRectF r, int lines, bool ruled = true)
{
    // The top right corner is cut off by 5 in both directions, so the sheet must be larger than
    // that.
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - 5, r.top());
    sheet.lineTo(r.right(), r.top() + 5);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    outlined(p, sheet, vertical(r, Qt::white, QColor(226, 232, 240)));
    QPainterPath fold;
    // The triangle is left open. Its third side is the diagonal cut, which the sheet's own outline
    // has already drawn, while the fill closes the shape by itself.
    fold.moveTo(r.right() - 5, r.top());
    fold.lineTo(r.right() - 5, r.top() + 5);
    fold.lineTo(r.right(), r.top() + 5);
    outlined(p, fold, QColor(200, 206, 220), 0.6);
    if (ruled) {
        p.setPen(QPen(QColor(120, 150, 210), 0.9, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < lines; ++i) {
            // Rules start 8 below the top and lie 4 apart, every second one 4 shorter. The height
            // is not checked: a sheet 20 high starting at y = 6 takes three rules, at 14, 18 and
            // 22.
            const double y = r.top() + 8 + i * 4;
            p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3 - (i % 2) * 4, y));
        }
    }
}

// The page is drawn unruled, so its line count of 0 has no effect, and the sparkles follow so that
// they lie over its edge.
QImage btnNew()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        paper(p, QRectF(7, 5, 17, 22), 0, false);
        sparkle(p, QPointF(22, 8), 6, QColor(255, 214, 40));
        sparkle(p, QPointF(12, 19), 3.2, QColor(255, 170, 60));
        p.setPen(QPen(QColor(90, 160, 255), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 24), QPointF(20, 24));
    });
}

QImage btnExpList()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        outlined(p, roundRect(QRectF(6, 5, 20, 24), 2),
                 vertical(QRectF(6, 5, 20, 24), QColor(200, 140, 80), QColor(140, 86, 40)));
        outlined(p, roundRect(QRectF(8, 8, 16, 19), 0.8), QColor(255, 255, 250), 0.6);
        outlined(p, roundRect(QRectF(11, 3.5, 10, 5), 1.5),
                 vertical(QRectF(11, 3.5, 10, 5), QColor(240, 240, 250), QColor(150, 150, 170)), 0.6);
        // The four rows lie at y = 12, 16, 20 and 24. The pen is switched off for each bullet and
        // set again for its line, since both change in every round.
        for (int i = 0; i < 4; ++i) {
            const double y = 12 + i * 4;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(226, 50, 50));
            p.drawEllipse(QPointF(11, y), 1.3, 1.3);
            p.setPen(QPen(QColor(70, 80, 110), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(13.5, y), QPointF(21.5 - (i % 2) * 3, y));
        }
    });
}

QImage btnAddExp()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        // Coins are drawn from the bottom of the pile upwards. Each covers the one before except
        // for a strip 4 high at its lower edge, which makes the stack.
        coin(p, QPointF(13, 21), 7);
        coin(p, QPointF(13, 17), 7);
        coin(p, QPointF(13, 13), 7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 120, 10));
        // Lies on the top coin only. Its left edge is a fixed position and not measured, so
        // another font may need a different x.
        p.drawPath(textPath("$", 9, QPointF(10.4, 16.2)));
        badge(p, QPointF(23, 22), 5.5, QColor(40, 170, 60), true);
    });
}

QImage btnChange()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        paper(p, QRectF(5, 6, 16, 20), 3);
        // A yellow pencil writing on the sheet.
        p.save();
        // The pencil is drawn upright around its own origin, eraser at the top and point at y = 9,
        // and then turned 45 degrees clockwise. The point lands near (13.6, 21.4), on the sheet,
        // and the eraser near the top right corner.
        p.translate(20, 15);
        p.rotate(45);
        outlined(p, roundRect(QRectF(-2.8, -11, 5.6, 15), 0.8),
                 vertical(QRectF(-2.8, -11, 5.6, 15), QColor(255, 220, 60), QColor(230, 150, 20)), 0.7);
        outlined(p, roundRect(QRectF(-2.8, -14, 5.6, 3.6), 1.4), QColor(240, 130, 150), 0.7);
        // Drawn after the shaft and the eraser because it covers the joint between them.
        outlined(p, roundRect(QRectF(-2.8, -11.4, 5.6, 1.6), 0.2), QColor(200, 200, 210), 0.5);
        QPainterPath tip;
        tip.moveTo(-2.8, 4);
        tip.lineTo(2.8, 4);
        tip.lineTo(0, 9);
        tip.closeSubpath();
        outlined(p, tip, QColor(250, 214, 170), 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // The dark lead sits just inside the point of the wooden tip, and is drawn after it to
        // stay visible.
        p.drawEllipse(QPointF(0, 8.2), 0.9, 0.9);
        p.restore();
    });
}

QImage btnRemove()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        paper(p, QRectF(5, 5, 17, 22), 4);
        // The sheet's rules fall at y = 13, 17, 21 and 25, so this red stroke runs over the second
        // one and beyond both its ends.
        p.setPen(QPen(QColor(220, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 17), QPointF(20, 17));
        badge(p, QPointF(22.5, 22.5), 6, QColor(220, 36, 36), false);
    });
}

QImage btnSave()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        QPainterPath disk;
        disk.moveTo(5, 5);
        // The outline steps in by 3 at the upper right, giving the disk its cut corner.
        disk.lineTo(24, 5);
        disk.lineTo(27, 8);
        disk.lineTo(27, 27);
        disk.lineTo(5, 27);
        disk.closeSubpath();
        outlined(p, disk, vertical(QRectF(5, 5, 22, 22), QColor(70, 120, 230), QColor(30, 60, 160)));
        outlined(p, roundRect(QRectF(10, 5, 12, 8), 0.6),
                 vertical(QRectF(10, 5, 12, 8), QColor(240, 240, 248), QColor(170, 176, 190)), 0.6);
        // A plain dark rectangle for the opening in the metal shutter; it must follow the shutter,
        // which would otherwise cover it.
        p.fillRect(QRectF(17.5, 6.5, 2.8, 5), QColor(60, 70, 100));
        outlined(p, roundRect(QRectF(8.5, 16, 15, 10), 1), QColor(255, 252, 236), 0.6);
        p.setPen(QPen(QColor(220, 80, 80), 0.8));
        p.drawLine(QPointF(10, 19), QPointF(22, 19));
        p.setPen(QPen(QColor(140, 160, 200), 0.7));
        p.drawLine(QPointF(10, 22), QPointF(22, 22));
        // A tiny bear face on the label.
        p.setPen(Qt::NoPen);
        // Ears and head share one brush and have no outline, so the overlapping ellipses merge
        // into a single silhouette.
        p.setBrush(QColor(170, 110, 60));
        for (double ex : {13.0, 17.0})
            p.drawEllipse(QPointF(ex, 23), 1.0, 1.0);
        p.drawEllipse(QPointF(15, 24), 1.8, 1.6);
    });
}

QImage btnList()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        outlined(p, roundRect(QRectF(4, 5, 24, 18), 2),
                 vertical(QRectF(4, 5, 24, 18), QColor(236, 226, 206), QColor(190, 176, 150)));
        outlined(p, roundRect(QRectF(6.5, 7.5, 19, 13), 1), QColor(10, 10, 40), 0.6);
        // One colour for each of the four rows below; the array and the loop count have to stay
        // the same length.
        const QColor rows[] = {QColor(255, 255, 0), QColor(128, 128, 255), QColor(255, 128, 128),
                               QColor(128, 128, 255)};
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(rows[i], 1.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(8.5, 9.8 + i * 2.8), QPointF(16 + (i % 2) * 2, 9.8 + i * 2.8));
            // The first row has no second column, so it reads as a heading. The row step of 2.8
            // ends at y = 18.2, inside the screen's lower edge at 20.5.
            if (i > 0)
                p.drawLine(QPointF(20, 9.8 + i * 2.8), QPointF(24, 9.8 + i * 2.8));
        }
        QPainterPath stand;
        stand.moveTo(13, 23);
        stand.lineTo(19, 23);
        stand.lineTo(21, 27);
        stand.lineTo(11, 27);
        stand.closeSubpath();
        outlined(p, stand, QColor(200, 186, 160), 0.7);
    });
}

QImage btnPrint()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        // The blank sheet reaches down to y = 15, and the printer body drawn next starts at 12.
        // Its lower part is hidden, so it appears to stand in the feeder.
        paper(p, QRectF(9, 3, 14, 12), 0, false);
        outlined(p, roundRect(QRectF(4, 12, 24, 11), 2.5),
                 vertical(QRectF(4, 12, 24, 11), QColor(210, 214, 226), QColor(130, 136, 156)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 220, 80));
        p.drawEllipse(QPointF(24, 16), 1.2, 1.2);
        // The printout coming out with a line of figures on it.
        outlined(p, roundRect(QRectF(8, 19, 16, 10), 0.4),
                 vertical(QRectF(8, 19, 16, 10), Qt::white, QColor(235, 235, 240)), 0.7);
        p.setPen(QPen(QColor(80, 90, 130), 0.8));
        p.drawLine(QPointF(10, 23), QPointF(22, 23));
        p.drawLine(QPointF(10, 26), QPointF(18, 26));
    });
}

QImage btnGraph()
{
    return render(32, 32, [](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 32, 32), QColor(252, 238, 200));
        // Colours and spans go together by index. The spans add up to 360 degrees, so the last
        // slice closes the pie.
        const QColor slices[] = {QColor(230, 40, 40), QColor(40, 120, 230), QColor(255, 210, 40), QColor(40, 180, 80)};
        const double spans[] = {130, 90, 80, 60};
        const QRectF top(4, 6, 24, 16);
        // The pie's side, in darker shades, then the top.
        for (int layer = 4; layer >= 1; --layer) {
            double a = 0;
            for (int i = 0; i < 4; ++i) {
                p.setPen(Qt::NoPen);
                p.setBrush(slices[i].darker(160));
                // Qt measures pie angles in sixteenths of a degree, counter-clockwise from three
                // o'clock: 130 degrees is passed as 2080.
                p.drawPie(top.translated(0, layer), int(a * 16), int(spans[i] * 16));
                a += spans[i];
            }
        }
        double a = 0;
        for (int i = 0; i < 4; ++i) {
            QRectF r = top;
            if (i == 2) {
                // Slice 2 begins at 220 degrees and spans 80, so its middle is at 260. Moving it 2
                // along that direction shifts it by about -0.35 across and 1.97 down; the sine is
                // negated because y grows downwards on the picture.
                const double mid = (a + spans[i] / 2) * M_PI / 180;
                r.translate(std::cos(mid) * 2, -std::sin(mid) * 2);
            }
            p.setPen(QPen(kInk, 0.6));
            // Built from r, not top, so the highlight moves along with the slice that is pulled
            // out.
            QRadialGradient g(r.center() + QPointF(-4, -3), 16);
            g.setColorAt(0, slices[i].lighter(140));
            g.setColorAt(1, slices[i]);
            p.setBrush(g);
            p.drawPie(r, int(a * 16), int(spans[i] * 16));
            a += spans[i];
        }
    });
}

QImage calculator()
{
    return render(69, 37, [](QPainter& p) {
        // Repeats the value of kSlot, so the rounded corners match those of the buttons; the two
        // should change together.
        p.fillRect(QRectF(0, 0, 69, 37), QColor(70, 30, 12));
        outlined(p, roundRect(QRectF(1, 1, 67, 35), 5),
                 vertical(QRectF(1, 1, 67, 35), QColor(96, 100, 120), QColor(40, 42, 56)), 1.0);
        p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2.2, 2.2, 64.6, 32.6), 4, 4);
        // Display with a sum on it.
        outlined(p, roundRect(QRectF(5, 5, 28, 13), 1.5),
                 vertical(QRectF(5, 5, 28, 13), QColor(190, 220, 160), QColor(150, 190, 120)), 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 50, 30));
        const QString sum = "12.50";
        // The start is found by subtracting the measured width from 31, which aligns the figures
        // to the right whatever the font's digit widths.
        p.drawPath(textPath(sum, 10, QPointF(31 - textWidth(sum, 10), 15.5)));
        // Solar cell and brand.
        outlined(p, roundRect(QRectF(5, 21, 14, 5), 0.8), QColor(80, 50, 40), 0.5);
        p.setPen(QPen(QColor(140, 90, 70), 0.4));
        // Dividers fall at 8.5, 12 and 15.5, splitting the 14-wide cell into four equal parts; 19
        // is its edge and is left out.
        for (double x = 8.5; x < 19; x += 3.5)
            p.drawLine(QPointF(x, 21.3), QPointF(x, 25.7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 120));
        p.drawPath(textPath("KLUNK", 5.2, QPointF(5, 32)));
        // Keys: four rows of three, the last column orange.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                // Keys are 6.4 × 6 on a pitch of 7.8 × 7.4, four across and four down. The last
                // one ends at (65.8, 32.7), inside the case.
                const QRectF k(36 + col * 7.8, 4.5 + row * 7.4, 6.4, 6);
                // The last column is tested first and is orange in every row. Only the bottom left
                // key is red, matching the C in the label table.
                const QColor face = col == 3 ? QColor(250, 140, 40)
                                             : (row == 3 && col == 0 ? QColor(230, 70, 60) : QColor(230, 232, 240));
                outlined(p, roundRect(k, 1.4), vertical(k, face.lighter(115), face.darker(125)), 0.5);
            }
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // Indexed by row and column in the same order as the keys above. The loop below repeats
        // the key origin and pitch, so a change to the layout must be made in both places.
        const char* labels[4][4] = {
            {"7", "8", "9", "/"}, {"4", "5", "6", "x"}, {"1", "2", "3", "-"}, {"C", "0", ".", "+"}};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                const QString t = labels[row][col];
                // 3.2 is half a key's width. Taking off half the measured text then centres each
                // label on its key.
                const double cx = 36 + col * 7.8 + 3.2;
                p.drawPath(textPath(t, 5, QPointF(cx - textWidth(t, 5) / 2, 4.5 + row * 7.4 + 4.6)));
            }
    });
}

QImage buttonBar()
{
    return render(295, 41, [](QPainter& p) {
        // Honey-coloured wood with a bevelled edge; the buttons sit in a dark groove from y = 8.
        const QRectF all(0, 0, 295, 41);
        // The wood is painted first and everything else on top of it: grain, bevel, groove and
        // finally paw prints.
        p.fillRect(all, vertical(all, QColor(236, 168, 70), QColor(170, 96, 30)));
        // A fixed seed gives the same grain at every run. Each streak takes two numbers, its
        // height and then its thickness, so an extra draw in the loop would shift all later
        // streaks.
        Rng grain(5150);
        for (int i = 0; i < 40; ++i) {
            const double y = grain.range(0, 41);
            QPainterPath g;
            g.moveTo(0, y);
            // Each streak is a chain of short segments along a shallow sine, 1.2 high at most.
            // Adding i to the angle starts neighbours at different points of the wave.
            for (double x = 0; x <= 295; x += 15)
                g.lineTo(x, y + std::sin(x / 37.0 + i) * 1.2);
            p.setPen(QPen(QColor(140, 80, 20, 50), grain.range(0.4, 1.0)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(g);
        }
        // Light lines at the top and left and dark ones at the bottom and right make the bar look
        // raised.
        p.setPen(QPen(QColor(255, 230, 170), 1.0));
        p.drawLine(QPointF(0, 0.5), QPointF(295, 0.5));
        p.drawLine(QPointF(0.5, 0), QPointF(0.5, 41));
        p.setPen(QPen(QColor(90, 40, 10), 1.0));
        p.drawLine(QPointF(0, 40.5), QPointF(295, 40.5));
        p.drawLine(QPointF(294.5, 0), QPointF(294.5, 41));
        // Covers the grain and the left bevel from y = 8 to 40. A wooden strip 8 wide remains at
        // the right.
        p.fillRect(QRectF(0, 8, 287, 32), kSlot);
        p.setPen(QPen(QColor(40, 14, 4), 1.0));
        p.drawLine(QPointF(0, 8.5), QPointF(287, 8.5));
        // A trail of little paw prints along the top strip.
        for (int i = 0; i < 18; ++i)
            drawPawPad(p, QPointF(9 + i * 16.2, 3.6 + (i % 2) * 0.8), 4.6, QColor(120, 60, 16, 170),
                       (i % 2 ? 80 : 100));
    });
}

// Animated-button frames: a face with a little picture that moves, and the button's word.
QImage aniFrame(int kind, int frame)
{
    // kind chooses the button (0 About, 1 Show, 2 Files) and frame runs from 0 to 3, since it also
    // indexes tables of four. The picture takes the left half and the word the right.
    return render(64, 32, [kind, frame](QPainter& p) {
        buttonFace(p, QRectF(0, 0, 64, 32),
                   kind == 0   ? QColor(255, 214, 150)
                   : kind == 1 ? QColor(200, 230, 255)
                               : QColor(210, 245, 200));
        // Quarter turns, so the sine takes the values 0, 1, 0, -1 and the movement joins up again
        // after frame 3.
        const double phase = frame * M_PI / 2;
        const QString word = kind == 0 ? "About" : kind == 1 ? "Show" : "Files";
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 160));
        // The word is centred on x = 45.5. A pale copy goes down first, 0.6 to the right and
        // below, and the dark one over it, which makes the letters look engraved.
        const double tw = textWidth(word, 10);
        p.drawPath(textPath(word, 10, QPointF(45.5 - tw / 2 + 0.6, 20.1)));
        p.setBrush(kInk);
        p.drawPath(textPath(word, 10, QPointF(45.5 - tw / 2, 19.5)));
        if (kind == 0) {
            // A bear waving bye-bye.
            BearLook look;
            look.texture = 0;
            HeadPose head;
            head.roll = -8 + 6 * std::sin(phase);
            // The sine is 0 in both frame 0 and frame 2, so without the changed eyes these two
            // would look alike.
            head.happyEyes = frame == 2;
            const double wave = 30 * std::sin(phase);
            p.save();
            // Moves the origin to the shoulder before turning. The arm extends upwards from there,
            // so its lower end stays put while the paw swings 30 degrees to either side.
            p.translate(22, 22);
            p.rotate(wave);
            outlined(p, roundRect(QRectF(-2.6, -12, 5.2, 12), 2.6), look.fur, 0.6);
            p.setPen(Qt::NoPen);
            p.setBrush(look.pads);
            p.drawEllipse(QPointF(0, -9.5), 1.5, 1.5);
            p.restore();
            // The head follows the arm and covers it where they meet.
            drawBearHead(p, QPointF(13, 18), 8.5, look, head, 55);
        } else if (kind == 1) {
            // A picture frame whose picture changes: bear, goldfish, balloon, star.
            outlined(p, roundRect(QRectF(4, 5, 24, 22), 1.5),
                     vertical(QRectF(4, 5, 24, 22), QColor(230, 180, 80), QColor(160, 100, 30)));
            const QRectF inner(7, 8, 18, 16);
            const QColor skies[] = {QColor(255, 120, 60), QColor(40, 170, 200), QColor(120, 190, 250),
                                    QColor(40, 40, 100)};
            outlined(p, roundRect(inner, 0.5), skies[frame], 0.5);
            p.save();
            // Keeps the subject inside the frame's opening. The save before it and the restore
            // after the branches limit the clip to this picture.
            p.setClipRect(inner);
            if (frame == 0) {
                BearLook look;
                look.texture = 0;
                HeadPose head;
                drawBearHead(p, inner.center() + QPointF(0, 1.5), 6.5, look, head, 9);
            } else if (frame == 1) {
                QPainterPath body;
                body.addEllipse(inner.center(), 5.5, 3.6);
                outlined(p, body, QColor(250, 130, 20), 0.5);
                QPolygonF tail;
                tail << inner.center() + QPointF(4.5, 0) << inner.center() + QPointF(8.5, -3.5)
                     << inner.center() + QPointF(8.5, 3.5);
                // Only the brush changes: the tail and the eye keep the thin ink pen that outlined
                // left set for the body.
                p.setBrush(QColor(255, 180, 60));
                p.drawPolygon(tail);
                p.setBrush(kInk);
                p.drawEllipse(inner.center() + QPointF(-3, -0.8), 0.8, 0.8);
            } else if (frame == 2) {
                QPainterPath b;
                b.addEllipse(inner.center() + QPointF(0, -1.5), 4.5, 5.5);
                outlined(p, b, QColor(230, 40, 60), 0.5);
                p.setPen(QPen(Qt::white, 0.6));
                p.drawLine(inner.center() + QPointF(0, 4), inner.center() + QPointF(0.5, 8));
            } else {
                sparkle(p, inner.center(), 6, QColor(255, 230, 60));
            }
            p.restore();
        } else {
            // A folder whose lid opens while a page pops up.
            const double opens[] = {0, 0.5, 1, 0.5};
            const double open = opens[frame];
            outlined(p, roundRect(QRectF(4, 9, 24, 17), 1.5),
                     vertical(QRectF(4, 9, 24, 17), QColor(230, 170, 60), QColor(190, 120, 30)));
            outlined(p, roundRect(QRectF(4, 7, 10, 4), 1.2), QColor(230, 170, 60), 0.6);
            // The top of the page goes from y = 12 when shut to 4 when fully open. The lid is
            // drawn afterwards and hides the lower part, so the page seems to slide out of the
            // folder.
            paper(p, QRectF(8, 12 - open * 8, 15, 13), 2);
            QPainterPath lid;
            const double lift = open * 5;
            // The top edge tilts as the folder opens: at full lift of 5 its left end drops by 1
            // and its right end rises by 1.
            lid.moveTo(4, 14 + lift * 0.2);
            lid.lineTo(28, 14 - lift * 0.2);
            lid.lineTo(29.5 - lift * 0.3, 26);
            lid.lineTo(3, 26);
            lid.closeSubpath();
            outlined(p, lid, vertical(QRectF(4, 14, 24, 12), QColor(255, 212, 100), QColor(224, 150, 40)));
        }
    });
}

}  // namespace

// Renders everything when called and returns 23 pictures: the bar, nine buttons, the calculator
// and twelve animation frames. Several of them contain lettering, so the font must be loaded
// first.
QVector<Picture> controlPictures()
{
    QVector<Picture> out = {
        {"buttonbar", buttonBar()}, {"btnnew", btnNew()},       {"btnexplist", btnExpList()},
        {"btnaddexp", btnAddExp()}, {"btnchange", btnChange()}, {"btnremove", btnRemove()},
        {"btnsave", btnSave()},     {"btnlist", btnList()},     {"btnprint", btnPrint()},
        {"btngraph", btnGraph()},   {"calc", calculator()},
    };
    // The order here must match the kind numbers that aniFrame tests. Names end in the frame
    // number, from aniabout0 to anifiles3.
    const char* kinds[] = {"aniabout", "anishow", "anifiles"};
    for (int k = 0; k < 3; ++k)
        for (int f = 0; f < 4; ++f)
            out.push_back({QString("%1%2").arg(kinds[k]).arg(f), aniFrame(k, f)});
    return out;
}

}  // namespace klunk::art
