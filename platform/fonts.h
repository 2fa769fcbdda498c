#pragma once
// Stand-ins for the design's bitmap fonts: Liberation Sans for "MS Sans Serif" and
// Liberation Mono for "Terminal", both bold, sized in points at 96 dpi.

#include <QFont>

namespace klunk {

QFont SansSerifFont(double points, bool bold = true, bool italic = false);
QFont TerminalFont(double points, bool bold = true, bool italic = false);

}  // namespace klunk
