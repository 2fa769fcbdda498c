#pragma once
// A persistent drawing surface with the drawing state of the old toolkit: fore and fill
// colour, fill style, line width, drawing mode, a text position that advances by lines and
// a font. Everything drawn stays in the image and can be read back pixel by pixel.
//
// Coordinates are logical pixels. The image holds `scale` device pixels per logical pixel
// (its device pixel ratio): pictures, shapes and raster copies land as whole blocks, exactly
// as a 1:1 surface would have them, enlarged; only text uses the finer grid, to stay crisp.
//
// A surface of one colour holds no pixels: a new or cleared canvas takes no memory until the
// first drawing (or a look at its image) needs them. Windows that only ever show their
// background colour never allocate a screenful.

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace klunk {

enum class DrawMode { Copy, NotXor };
enum class CopyOp { Copy, And, Or };

class Canvas {
public:
    // At the display's scale.
    explicit Canvas(int width = 1, int height = 1, uint32_t background = 0);
    Canvas(int width, int height, uint32_t background, int scale);

    // The device pixels, with the scale as their device pixel ratio. Read pixels with point(),
    // copy with copyFrom(): this image is `scale` times the logical size. Writing access counts
    // as a change of the whole surface.
    QImage& image()
    {
        m_dirty = QRect(0, 0, width(), height());
        return surface();
    }
    const QImage& image() const { return surface(); }
    int scale() const { return m_scale; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Holds no pixels yet: the whole surface is `blankColour()`.
    bool isBlank() const { return m_image.isNull() && m_row.isNull() && m_layerBox.isEmpty(); }
    // While every device row of the surface is the same (bands filled over its whole height and nothing
    // else), that one row and nothing more is held: the row, or null.
    const QImage* repeatedRow() const
    {
        return m_image.isNull() && m_layerBox.isEmpty() && !m_row.isNull() ? &m_row : nullptr;
    }
    uint32_t blankColour() const { return m_blank; }
    // Grows or shrinks the surface, keeping what fits and filling new area with the background.
    void resize(int width, int height);
    // The surface becomes the picture (its logical size is the picture's), enlarged whole.
    void setPicture(const QImage& picture);
    // One pixel per logical pixel, as a 1:1 surface holds it (for bitmap files and comparisons).
    QImage logicalImage() const;
    // A logical block in device pixels, with the scale as its device pixel ratio (for printing).
    QImage snapshot(int x, int y, int w, int h) const;

    uint32_t backColor() const { return m_back; }
    void setBackColor(uint32_t c) { m_back = c; }
    uint32_t foreColor() const { return m_fore; }
    void setForeColor(uint32_t c) { m_fore = c; }
    uint32_t fillColor() const { return m_fill; }
    void setFillColor(uint32_t c) { m_fill = c; }
    bool filled() const { return m_filled; }
    void setFilled(bool on) { m_filled = on; }
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int w) { m_lineWidth = w < 1 ? 1 : w; }
    DrawMode drawMode() const { return m_mode; }
    void setDrawMode(DrawMode m) { m_mode = m; }
    const QFont& font() const { return m_font; }
    void setFont(const QFont& f) { m_font = f; }
    void setFontPointSize(double points);

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentPos(double x, double y)
    {
        m_x = x;
        m_y = y;
    }

    // Clears to the background colour (letting go of the pixels) and puts the text position
    // back at the top left.
    void clear();
    void line(double x1, double y1, double x2, double y2, uint32_t colour);
    void rectangle(double x1, double y1, double x2, double y2, uint32_t colour);
    void filledRectangle(double x1, double y1, double x2, double y2, uint32_t colour);
    // Outline in the fore colour, filled with the fill colour when filling is on.
    void circle(double cx, double cy, double radius);
    // A pie slice from angle a0 to a1 (radians, counter-clockwise from 3 o'clock), outline in
    // the fore colour, filled with the fill colour when filling is on.
    void pie(double cx, double cy, double radius, double a0, double a1);
    // Draws a line of text at the text position without a background box, then moves the
    // position to the start of the next line (x back to `lineStartX`).
    void print(const QString& text, double lineStartX = 0);
    // Draws text at the text position and leaves the position just after it on the same line.
    void printInline(const QString& text);
    void drawText(double x, double y, const QString& text, uint32_t colour);
    int textWidth(const QString& text) const;
    int textHeight() const;
    // The texts drawn since the surface was last cleared or given a picture, as lines: the texts at one height
    // make one line, left to right, and the lines come in the order drawn. A screen reader reads a picture so.
    QStringList textLines() const;

    // For tests of the high-contrast look: each text is reported (its logical box and colour) just before its
    // letters go down, so that what lies under them (a rim included) can be read.
    static void setTextDrawnHook(std::function<void(const Canvas&, const QRect&, uint32_t)> hook);

    uint32_t point(int x, int y) const;
    void setPoint(int x, int y, uint32_t colour);

    // The logical area changed since the last call, so that a window repaints only that.
    QRect takeDirty()
    {
        settle();
        return std::exchange(m_dirty, QRect());
    }

    // While on, at a scale above 1, shapes drawn in copy mode gather in a 1:1 layer and reach the device
    // pixels only when something looks at the surface or changes it otherwise (at the latest when a window
    // takes what changed). A chart of a thousand slices, most painted over by the next, then enlarges each
    // pixel once per picture shown rather than once per slice. The pixels come out the same. Turning it off
    // settles the layer and lets it go.
    void setDeferShapes(bool on);

    // Raster copy of a source block; a negative width mirrors left-right and covers x − |w| .. x − 1.
    // Source positions are the source's logical pixels (its device pixel ratio tells them apart);
    // stretches are nearest-neighbour.
    void copyFrom(const QImage& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh, CopyOp op);
    void copyFrom(const QImage& src, int x, int y, CopyOp op = CopyOp::Copy);

private:
    struct DrawnText {
        int x = 0;
        int y = 0;
        QString text;
    };
    std::vector<DrawnText> m_texts;
    void setupPen(class QPainter& p, uint32_t colour, int width) const;
    // In high contrast: the colour a text gets over what lies in `box`, and a rim under its letters where no
    // one colour stands out from all of that.
    uint32_t readableTextColour(const QRect& box, uint32_t colour, std::optional<uint32_t>& halo) const;
    template <class Draw> void drawShape(QRect box, Draw draw);

    void touch(const QRect& area) { m_dirty |= area; }
    void touchAll() { m_dirty = QRect(0, 0, width(), height()); }
    // The pixels, made (in the blank colour) when first needed, with any gathered shapes in them.
    QImage& surface() const
    {
        settle();
        return pixels();
    }
    QImage& pixels() const
    {
        if (m_image.isNull())
            allocate();
        return m_image;
    }
    void allocate() const;
    // Carries the shapes gathered in the layer into the device pixels.
    void settle() const
    {
        if (!m_layerBox.isEmpty())
            settleLayer();
    }
    void settleLayer() const;
    // Takes the image as the surface; its size in device pixels sets the logical size.
    void adopt(QImage image);

    // Null while blank or while one row stands for all. Filling it in changes nothing anyone can see,
    // hence mutable.
    mutable QImage m_image;
    mutable QImage m_row;  // every device row, while m_image is null
    int m_width = 1;
    int m_height = 1;
    uint32_t m_blank = 0;
    int m_scale = 1;
    QRect m_dirty;
    uint32_t m_back = 0;
    uint32_t m_fore = 0;
    uint32_t m_fill = 0;
    bool m_filled = false;
    int m_lineWidth = 1;
    DrawMode m_mode = DrawMode::Copy;
    bool m_deferShapes = false;
    // The gathered shapes (null while none are gathered): logical pixels, untouched ones all-zero.
    mutable QImage m_layer;
    mutable QRect m_layerBox;  // the part of the layer that holds shapes
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
};

// Coordinates handed to drawing are rounded to whole pixels, halves to the even neighbour.
int RoundPixel(double v);

}  // namespace klunk
