/*
 * Keeps the list of bitmap names and turns a name into its resource path, so "CYCLE00" gives
 * ":/bitmaps/cycle00.bmp" and a name not listed gives an empty string.
 */
#include "resources/bitmaps.h"

namespace klunk {

QStringList BitmapNames()
{
    return {
        "feeshie3", "cycle00",    "cycle01",   "cycle02",   "cycle03",   "face00",    "face01",    "face02",
        "face03",   "face04",     "face05",    "brumb",     "brumbtoo",  "long1",     "twisky1",   "nisky1",
        "tikkr1",   "tikkr2",     "orbilogo",  "fibear3",   "ralphbb3",  "squish",    "klunkicon", "buttonbar",
        "btnnew",   "btnexplist", "btnaddexp", "btnchange", "btnremove", "btnsave",   "btnlist",   "btnprint",
        "btngraph", "calc",       "aniabout0", "aniabout1", "aniabout2", "aniabout3", "anishow0",  "anishow1",
        "anishow2", "anishow3",   "anifiles0", "anifiles1", "anifiles2", "anifiles3",
    };
}

QString BitmapPath(const QString& name)
{
    // The list is searched with the lowered name, so an entry added with a capital letter would
    // never be found.
    const QString lower = name.toLower();
    return BitmapNames().contains(lower) ? QStringLiteral(":/bitmaps/%1.bmp").arg(lower) : QString();
}

}  // namespace klunk
