#pragma once
// Pieces of a picture already drawn sharp at a fractional factor, kept to be copied to the screen as they are.
//
// At a fractional factor a picture box cannot be shifted on the screen by whole device pixels, so the
// viewport's strip, moving one design pixel a step, would be reduced afresh over its whole width each step.
// But a design pixel lands on the device grid in only a few ways: at 2.25 every fourth pixel starts on a
// whole device pixel again (9 device pixels), at 1.6 every fifth (8). So the picture is drawn once for each
// of those placements, in tiles, and every later step only copies device pixels.
// platform/: our layer over Qt.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class QPainter;

namespace klunk {

class SharpTiles {
public:
    // Tiles are this many design pixels wide and high.
    static constexpr int kTileWidth = 32;
    static constexpr int kTileHeight = 64;
    // Placements worth keeping tiles for: the factors of the usual screens need at most 8 (1.875 does).
    static constexpr int kMostPlacements = 8;
    // The tiles a view of the viewport's size (83 × 100 design pixels, 85 × 102 with the blend at its edges)
    // can stand on at one placement: 4 across, 2 down.
    static constexpr int kTilesInView = 8;
    // Kept at least, whatever the factor: enough for the parts of the tricycle and the faces that change from
    // picture to picture.
    static constexpr std::size_t kLeastBytes = 3 << 19;  // 1.5 MiB

    // How many placements of a design pixel on the device grid repeat at `factor` (1 when whole), or 0 when
    // more than kMostPlacements do.
    static int Placements(double factor);
    // How many bytes of tiles are kept at `factor`: the tiles in view at every placement (1.3 MiB at 2.25,
    // 1.8 MiB at 1.875, 4.1 MiB at 3.6), and at least kLeastBytes. Fewer, and a moving strip would draw its
    // tiles again at every step.
    static std::size_t MostBytes(double factor);

    // Paints the `exposed` design pixels of `picture` (held at its design size) through `p`, whose device
    // transform places and scales them, from the tiles, drawing the tiles missing. False when the painter's
    // transform is not one these tiles serve (the caller then draws directly).
    bool paint(QPainter& p, const QImage& picture, const QRect& exposed, uint32_t background);

    std::size_t tileCount() const { return m_tiles.size(); }
    // Tiles drawn since this was made.
    std::uint64_t tilesDrawn() const { return m_drawn; }
    std::size_t bytes() const;
    void clear() { m_tiles.clear(); }

private:
    struct Tile {
        qint64 picture;  // QImage::cacheKey: changes with the pixels
        double factor;
        int phaseX, phaseY;  // the placement: the device origin's fraction, in 1/256
        int column, row;
        QPoint at;  // the tile's top left in device pixels from the whole device pixel at the origin
        QImage pixels;
        std::uint64_t used;
    };
    const Tile& tile(const QImage& picture, double factor, QPointF fraction, int phaseX, int phaseY, int column,
                     int row, uint32_t background);
    std::vector<Tile> m_tiles;
    std::uint64_t m_clock = 0;
    std::uint64_t m_paintStarted = 0;
    std::uint64_t m_drawn = 0;
};

}  // namespace klunk
