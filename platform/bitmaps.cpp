#include "platform/bitmaps.h"

#include "resources/bitmaps.h"

#include <QHash>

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

QImage LoadBitmap(const QString& name, QSize fallbackSize)
{
    const QString path = BitmapPath(name);
    if (path.isEmpty())
        return StandIn(fallbackSize);
    auto found = Decoded().constFind(path);
    if (found == Decoded().constEnd()) {
        QImage image(path);
        if (image.isNull())
            return StandIn(fallbackSize);
        found = Decoded().insert(path, image);
    }
    return *found;
}

QImage ScreenBitmap(const QString& name, QSize fallbackSize)
{
    const QString path = BitmapPath(name);
    if (path.isEmpty())
        return StandIn(fallbackSize);
    auto found = Converted().constFind(path);
    if (found == Converted().constEnd()) {
        // Straight from the resource: the stored depth need not be kept as well.
        QImage image(path);
        if (image.isNull())
            return StandIn(fallbackSize);
        found = Converted().insert(path, image.convertToFormat(QImage::Format_RGB32));
    }
    return *found;
}

}  // namespace klunk
