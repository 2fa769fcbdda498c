// The program's bitmaps are read as BMP without asking the image plugins: each must come out exactly as
// Qt's own guess at its format reads it, and a name without a bitmap gives the grey stand-in.

#include "platform/bitmaps.h"
#include "resources/bitmaps.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

TEST(ProgramBitmaps, EachReadsAsQtReadsIt)
{
    const QStringList names = BitmapNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const QImage guessed(BitmapPath(name));
        ASSERT_FALSE(guessed.isNull()) << name.toStdString();
        EXPECT_EQ(LoadBitmap(name), guessed) << name.toStdString();
        EXPECT_EQ(ScreenBitmap(name), guessed.convertToFormat(QImage::Format_RGB32)) << name.toStdString();
    }
}

TEST(ProgramBitmaps, AMissingNameGivesTheGreyStandIn)
{
    const QImage standIn = LoadBitmap("nosuchbear", QSize(5, 4));
    ASSERT_EQ(standIn.size(), QSize(5, 4));
    EXPECT_EQ(standIn.pixelColor(2, 2), QColor(128, 128, 128));
}

}  // namespace
}  // namespace klunk
