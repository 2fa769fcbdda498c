/*
 * Builds sans-serif and typewriter fonts through one helper; the style hint guides Qt's substitute
 * when the named family is missing.
 */
#include "platform/fonts.h"

namespace klunk {

static QFont Make(const char* family, QFont::StyleHint hint, double points, bool bold, bool italic)
{
    QFont f(QString::fromLatin1(family));
    f.setStyleHint(hint);
    // Qt rejects point sizes of zero or less, so those become 1.
    f.setPointSizeF(points > 0 ? points : 1);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont SansSerifFont(double points, bool bold, bool italic)
{
    return Make("Liberation Sans", QFont::SansSerif, points, bold, italic);
}

QFont TerminalFont(double points, bool bold, bool italic)
{
    return Make("Liberation Mono", QFont::TypeWriter, points, bold, italic);
}

}  // namespace klunk
