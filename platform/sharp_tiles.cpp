#include "platform/sharp_tiles.h"

#include "platform/display_scale.h"
#include "platform/widgets.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace klunk {

namespace {
constexpr int kPhaseSteps = 256;

// The device pixels a span [from, to) covers as Qt's raster engine fills it: from the pixel nearest its start
// up to the one nearest its end (a centre on an edge going to the later pixel). A tile, or a band of one, owns
// exactly those, so neighbouring tiles meet without a gap or an overlap, and at a picture's own edge a tile
// covers what the picture drawn directly would.
std::pair<int, int> PixelsOf(double from, double to)
{
    return {int(std::floor(from + 0.5)), int(std::floor(to + 0.5))};
}
}  // namespace

int SharpTiles::Placements(double factor)
{
    // Qt keeps a scale factor to 1/65536 (1.6 is 1.59999…): a placement that comes back within a fraction
    // of a phase step is the same one.
    for (int n = 1; n <= kMostPlacements; ++n)
        if (std::abs(factor * n - std::round(factor * n)) < 0.5 / kPhaseSteps)
            return n;
    return 0;
}

std::size_t SharpTiles::MostBytes(double factor)
{
    const double tileBytes = kTileWidth * kTileHeight * factor * factor * 4;
    return std::max(kLeastBytes, std::size_t(Placements(factor) * kTilesInView * tileBytes));
}

std::size_t SharpTiles::bytes() const
{
    std::size_t total = 0;
    for (const Tile& t : m_tiles)
        total += std::size_t(t.pixels.sizeInBytes());
    return total;
}

const SharpTiles::Tile& SharpTiles::tile(const QImage& picture, double factor, QPointF fraction, int phaseX, int phaseY,
                                         int column, int row, uint32_t background)
{
    const qint64 key = picture.cacheKey();
    for (Tile& t : m_tiles)
        if (t.picture == key && t.factor == factor && t.phaseX == phaseX && t.phaseY == phaseY && t.column == column &&
            t.row == row) {
            t.used = ++m_clock;
            return t;
        }

    const QRect whole = picture.rect();
    const QRect area = QRect(column * kTileWidth, row * kTileHeight, kTileWidth, kTileHeight) & whole;
    const auto [left, right] =
        PixelsOf(area.left() * factor + fraction.x(), (area.right() + 1) * factor + fraction.x());
    const auto [top, bottom] =
        PixelsOf(area.top() * factor + fraction.y(), (area.bottom() + 1) * factor + fraction.y());
    QImage pixels(std::max(1, right - left), std::max(1, bottom - top), QImage::Format_RGB32);
    pixels.fill(QColor::fromRgb(background));
    {
        QPainter tp(&pixels);
        const QTransform place(factor, 0, 0, factor, fraction.x() - left, fraction.y() - top);
        // In bands of fewer than 96 device rows: Qt's raster engine would start worker threads for more.
        const int bandRows = std::max(1, 64 / SurfaceScale(factor));
        for (int y = area.top(); y <= area.bottom(); y += bandRows) {
            const QRect band(area.left(), y, area.width(), std::min(bandRows, area.bottom() + 1 - y));
            const auto [bandTop, bandBottom] =
                PixelsOf(band.top() * factor + fraction.y(), (band.bottom() + 1) * factor + fraction.y());
            // The band's own device rows, counted as the tiles are; its columns run on past the tile,
            // where the image ends, so that both tiles at a seam blend it alike.
            tp.resetTransform();
            tp.setClipRect(QRect(0, bandTop - top, pixels.width(), bandBottom - bandTop));
            tp.setTransform(place);
            // The blend at the band's edges reaches one design pixel beyond it.
            const QRect block = band.adjusted(-1, -1, 1, 1) & whole;
            DrawSharpAt(tp, factor, block, picture, block);
        }
    }

    // The least recently used go first; the tile being made and those of this paint stay.
    ++m_drawn;
    const std::size_t most = MostBytes(factor);
    std::size_t total = bytes() + std::size_t(pixels.sizeInBytes());
    while (total > most && !m_tiles.empty()) {
        auto oldest = std::min_element(m_tiles.begin(), m_tiles.end(),
                                       [](const Tile& a, const Tile& b) { return a.used < b.used; });
        if (oldest->used >= m_paintStarted)
            break;
        total -= std::size_t(oldest->pixels.sizeInBytes());
        m_tiles.erase(oldest);
    }
    m_tiles.push_back({key, factor, phaseX, phaseY, column, row, QPoint(left, top), std::move(pixels), ++m_clock});
    return m_tiles.back();
}

bool SharpTiles::paint(QPainter& p, const QImage& picture, const QRect& exposed, uint32_t background)
{
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22())
        return false;
    const double factor = device.m11();
    if (!IsFractional(factor) || Placements(factor) == 0)
        return false;
    // The whole device pixel at or left of the picture's origin, and where in it the origin lies.
    const auto split = [](double at, int& whole, int& phase) {
        const long long steps = std::llround(at * kPhaseSteps);
        whole = int(std::floor(double(steps) / kPhaseSteps));
        phase = int(steps - (long long)whole * kPhaseSteps);
        return at - whole;
    };
    int originX, originY, phaseX, phaseY;
    const QPointF fraction(split(device.dx(), originX, phaseX), split(device.dy(), originY, phaseY));

    const QRect shown = exposed.adjusted(-1, -1, 1, 1) & picture.rect();
    if (shown.isEmpty())
        return true;
    m_paintStarted = m_clock + 1;
    p.save();
    // Device pixels from here on: the tiles are copied, not scaled.
    p.setWorldTransform(device.inverted() * p.worldTransform());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = shown.top() / kTileHeight; row <= shown.bottom() / kTileHeight; ++row)
        for (int column = shown.left() / kTileWidth; column <= shown.right() / kTileWidth; ++column) {
            const Tile& t = tile(picture, factor, fraction, phaseX, phaseY, column, row, background);
            p.drawImage(QPoint(originX, originY) + t.at, t.pixels);
        }
    p.restore();
    return true;
}

}  // namespace klunk
