#include "platform/bitmaps.h"

#include <QDir>
#include <QHash>

namespace klunk {

namespace {
QString ResourcePath(const QString& name)
{
    static const QHash<QString, QString> byLowerName = [] {
        QHash<QString, QString> map;
        const QDir dir(":/bitmaps");
        for (const QString& entry : dir.entryList(QDir::Files))
            map.insert(entry.section('.', 0, 0).toLower(), dir.filePath(entry));
        return map;
    }();
    return byLowerName.value(name.toLower());
}
}  // namespace

bool HasBitmap(const QString& name)
{
    return !ResourcePath(name).isEmpty();
}

QImage LoadBitmap(const QString& name, QSize fallbackSize)
{
    const QString path = ResourcePath(name);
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
