#include "platform/bitmaps.h"

#include "resources/bitmaps.h"

#include <QHash>
#include <QImageReader>

namespace klunk {

namespace {
// Decoded bitmaps by resource path. The images share their pixels with every copy handed out;
// whoever draws into a copy gets a copy of its own.
QHash<QString, QImage>& Decoded()
{
    static QHash<QString, QImage> cache;
    return cache;
}
QHash<QString, QImage>& Converted()
{
    static QHash<QString, QImage> cache;
    return cache;
}

QImage StandIn(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}
}  // namespace

bool HasBitmap(const QString& name)
{
    return !BitmapPath(name).isEmpty();
}

namespace {
// The named bitmap from one of the caches, decoded (and prepared by `prepare`) on first use.
template <class Prepare>
QImage Cached(QHash<QString, QImage>& cache, const QString& name, QSize fallbackSize, Prepare prepare)
{
    const QString path = BitmapPath(name);
    if (path.isEmpty())
        return StandIn(fallbackSize);
    auto found = cache.constFind(path);
    if (found == cache.constEnd()) {
        // Read as what they are: left to guess, the reader first loads every image plugin to ask it.
        QImageReader reader(path, "bmp");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return StandIn(fallbackSize);
        found = cache.insert(path, prepare(image));
    }
    return *found;
}
}  // namespace

QImage LoadBitmap(const QString& name, QSize fallbackSize)
{
    return Cached(Decoded(), name, fallbackSize, [](const QImage& image) { return image; });
}

QImage ScreenBitmap(const QString& name, QSize fallbackSize)
{
    // Straight from the resource: the stored depth need not be kept as well.
    return Cached(Converted(), name, fallbackSize,
                  [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); });
}

}  // namespace klunk
