#pragma once
// Bitmaps by name from the program's own resources; names match without regard to case.

#include <QImage>
#include <QString>

namespace klunk {

// The named bitmap, or a plain grey stand-in of the given size when the resource is missing.
QImage LoadBitmap(const QString& name, QSize fallbackSize = QSize(32, 32));
bool HasBitmap(const QString& name);

}  // namespace klunk
