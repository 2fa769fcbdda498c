#pragma once
// The program's bitmaps, embedded as Qt resources under ":/bitmaps/<name>.bmp" by the klunk_resources
// library (no Q_INIT_RESOURCE call is needed). Names are matched without regard to case.
// resources/: the artwork and sounds.

#include <QString>
#include <QStringList>

namespace klunk {

// Every bitmap name, lower case, in a fixed order.
QStringList BitmapNames();

// ":/bitmaps/<name>.bmp" for a known name (any letter case), an empty string otherwise.
QString BitmapPath(const QString& name);

}  // namespace klunk
