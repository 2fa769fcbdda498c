#include "platform/bitmaps.h"

#include "resources/bitmaps.h"

namespace klunk {

bool HasBitmap(const QString& name)
{
    return !BitmapPath(name).isEmpty();
}

QImage LoadBitmap(const QString& name, QSize fallbackSize)
{
    const QString path = BitmapPath(name);
    QImage image;
    if (!path.isEmpty())
        image.load(path);
    if (image.isNull()) {
        image = QImage(fallbackSize, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
    }
    return image;
}

}  // namespace klunk
