// The contact sheet: every picture at 1:1 and 2:1 with its name, size and depth, for a person to look at.

#include "pictures.h"

#include <algorithm>

namespace klunk::art {

namespace {

// Depth is judged by format first, and the palette length then separates the two indexed kinds.
QString depthText(const QImage& image)
{
    if (image.format() != QImage::Format_Indexed8)
        return QStringLiteral("24-bit");
    return image.colorCount() <= 16 ? QStringLiteral("16 colours") : QStringLiteral("256 colours");
}

struct Tile {
    QString label;
    QImage image;  // already scaled
};

}  // namespace

// Cuts the scaled pictures into labelled tiles, places them all, and only then creates the sheet,
// because its height is known only after layout. Labels need a loaded font.
QImage contactSheet(const QVector<Picture>& pictures)
{
    const int sheetWidth = 1600;
    const int margin = 12;
    const int labelHeight = 18;
    const int maxSlice = sheetWidth - 2 * margin;
    QVector<Tile> tiles;
    for (const Picture& pic : pictures) {
        const QImage rgb = pic.image.convertToFormat(QImage::Format_RGB32);
        for (int zoom : {1, 2}) {
            const QImage big = rgb.scaled(rgb.width() * zoom, rgb.height() * zoom);
            // Rounds up, with 1576 usable columns: a picture 2000 wide after zooming gives two
            // slices, 1576 and 424 wide.
            const int slices = (big.width() + maxSlice - 1) / maxSlice;
            for (int s = 0; s < slices; ++s) {
                const int x0 = s * maxSlice;
                QString label = QString("%1  %2x%3  %4  x%5")
                                    .arg(pic.name)
                                    .arg(pic.image.width())
                                    .arg(pic.image.height())
                                    .arg(depthText(pic.image))
                                    .arg(zoom);
                if (slices > 1)
                    label += QString("  part %1/%2").arg(s + 1).arg(slices);
                tiles.push_back({label, big.copy(x0, 0, std::min(maxSlice, big.width() - x0), big.height())});
            }
        }
    }
    // Shelf layout: left to right, a new shelf when the next tile does not fit.
    struct Placed {
        int x, y;
    };
    // Runs parallel to tiles: entry i is the top left corner of tile i.
    QVector<Placed> places;
    int x = margin, y = margin, shelf = 0;
    for (const Tile& t : tiles) {
        const int w = std::max(t.image.width(), int(textWidth(t.label, 12)) + 10);
        // A label may be wider than its picture and then sets the width. The second test keeps an
        // oversized tile from opening a new shelf when it is already first on one.
        if (x + w > sheetWidth - margin && x > margin) {
            x = margin;
            y += shelf + margin;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w + margin;
        shelf = std::max(shelf, t.image.height() + labelHeight);
    }
    // The open shelf's height is added here, as y only moves on when a new shelf starts. With no
    // pictures this is an empty strip 24 high.
    QImage sheet(sheetWidth, y + shelf + margin, QImage::Format_RGB32);
    sheet.fill(QColor(58, 52, 64));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 200));
        p.drawPath(textPath(t.label, 12, QPointF(places[i].x, places[i].y + 12)));
        p.drawImage(places[i].x, places[i].y + labelHeight, t.image);
    }
    return sheet;
}

}  // namespace klunk::art
