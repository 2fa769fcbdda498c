#include "platform/qt_services.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace klunk {
namespace {

// The store is the user's "KLUNK" settings file; the test points it at a folder of its own.
TEST(QtSettings, WritesAndReadsTheHomeSectionOfKlunk)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        QtSettingsStore store;
        EXPECT_TRUE(store.readSection("Home").empty());
        store.write("Home", "HomeDir", "/home/bear/klunk");
        const auto pairs = store.readSection("Home");
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].first, "HomeDir");
        EXPECT_EQ(pairs[0].second, "/home/bear/klunk");
    }
    QFile file(dir.filePath("KLUNK/KLUNK.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Home]"));
    EXPECT_TRUE(text.contains("HomeDir=/home/bear/klunk"));
}

}  // namespace
}  // namespace klunk
