#pragma once
// Bitmaps by name from the program's own resources; names match without regard to case. Each
// bitmap is decoded once and kept: showing one again costs no decoding.

#include <QImage>
#include <QString>

namespace klunk {

// The named bitmap as stored (its own colour depth), or a plain grey stand-in of the given size
// when the resource is missing.
QImage LoadBitmap(const QString& name, QSize fallbackSize = QSize(32, 32));
// The same, already in the windows' pixel format (RGB32), ready to be shown or copied.
QImage ScreenBitmap(const QString& name, QSize fallbackSize = QSize(32, 32));
bool HasBitmap(const QString& name);

}  // namespace klunk
