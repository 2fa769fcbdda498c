#include "platform/canvas.h"

#include "platform/colour.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace klunk {

int RoundPixel(double v)
{
    return int(std::nearbyint(v));  // default rounding mode: halves to even
}

Canvas::Canvas(int width, int height, uint32_t background)
    : m_image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), m_back(background)
{
    m_image.fill(ToQColor(background));
}

void Canvas::resize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_image.width() && height == m_image.height())
        return;
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(ToQColor(m_back));
    QPainter p(&next);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = next;
}

void Canvas::setFontPointSize(double points)
{
    m_font.setPointSizeF(points > 0 ? points : 1);
}

void Canvas::clear()
{
    m_image.fill(ToQColor(m_back));
    m_x = 0;
    m_y = 0;
}

void Canvas::setupPen(QPainter& p, uint32_t colour, int width) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ToQColor(colour), width <= 1 ? 0 : width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (m_mode == DrawMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

void Canvas::line(double x1, double y1, double x2, double y2, uint32_t colour)
{
    QPainter p(&m_image);
    setupPen(p, colour, m_lineWidth);
    p.drawLine(QPoint(RoundPixel(x1), RoundPixel(y1)), QPoint(RoundPixel(x2), RoundPixel(y2)));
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
    QPainter p(&m_image);
    setupPen(p, colour, m_lineWidth);
    const QRect r = CornersRect(x1, y1, x2, y2);
    p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
    m_x = x2;
    m_y = y2;
}

void Canvas::filledRectangle(double x1, double y1, double x2, double y2, uint32_t colour)
{
    QPainter p(&m_image);
    if (m_mode == DrawMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.fillRect(CornersRect(x1, y1, x2, y2), ToQColor(colour));
    m_x = x2;
    m_y = y2;
}

void Canvas::circle(double cx, double cy, double radius)
{
    QPainter p(&m_image);
    setupPen(p, m_fore, m_lineWidth);
    p.setBrush(m_filled ? QBrush(ToQColor(m_fill)) : Qt::NoBrush);
    const QPoint c(RoundPixel(cx), RoundPixel(cy));
    const int r = RoundPixel(radius);
    p.drawEllipse(c, r, r);
    m_x = cx;
    m_y = cy;
}

void Canvas::pie(double cx, double cy, double radius, double a0, double a1)
{
    QPainter p(&m_image);
    setupPen(p, m_fore, m_lineWidth);
    p.setBrush(m_filled ? QBrush(ToQColor(m_fill)) : Qt::NoBrush);
    const QPoint c(RoundPixel(cx), RoundPixel(cy));
    const int r = RoundPixel(radius);
    const QRect box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt counts angles in 1/16 degree, counter-clockwise from 3 o'clock, as we do.
    const double toSixteenths = 180.0 / std::numbers::pi * 16.0;
    p.drawPie(box, int(std::lround(a0 * toSixteenths)), int(std::lround((a1 - a0) * toSixteenths)));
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

void Canvas::drawText(double x, double y, const QString& text, uint32_t colour)
{
    QPainter p(&m_image);
    p.setFont(m_font);
    p.setPen(ToQColor(colour));
    if (m_mode == DrawMode::NotXor)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const QFontMetrics fm(m_font);
    p.drawText(QPointF(RoundPixel(x), RoundPixel(y) + fm.ascent()), text);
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
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return 0xffffffffu;  // outside the surface, as the old toolkit answered -1
    return FromQRgb(m_image.pixel(x, y));
}

void Canvas::setPoint(int x, int y, uint32_t colour)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    m_image.setPixel(x, y, ToQColor(colour).rgb());
}

void Canvas::copyFrom(const QImage& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh, CopyOp op)
{
    if (w == 0 || h == 0 || sw <= 0 || sh <= 0)
        return;
    const QImage source = src.format() == QImage::Format_RGB32 ? src : src.convertToFormat(QImage::Format_RGB32);
    QPainter p(&m_image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    switch (op) {
    case CopyOp::Copy: break;
    case CopyOp::And: p.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case CopyOp::Or: p.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    }
    const QRect from(sx, sy, sw, sh);
    if (w < 0) {
        // A negative width mirrors: the picture lands left of x, from x − |w| to x − 1.
        p.translate(x, y);
        p.scale(-1, 1);
        p.drawImage(QRect(0, 0, -w, h), source, from);
    } else {
        p.drawImage(QRect(x, y, w, h), source, from);
    }
}

void Canvas::copyFrom(const QImage& src, int x, int y, CopyOp op)
{
    copyFrom(src, x, y, src.width(), src.height(), 0, 0, src.width(), src.height(), op);
}

}  // namespace klunk
