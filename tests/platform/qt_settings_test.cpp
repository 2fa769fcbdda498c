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
        EXPECT_TRUE(store.write("Home", "HomeDir", "/home/bear/klunk"));
        const auto pairs = store.readSection("Home");
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].first, "HomeDir");
        EXPECT_EQ(pairs[0].second, QByteArray("/home/bear/klunk"));
    }
    QFile file(dir.filePath("KLUNK/KLUNK.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Home]"));
    EXPECT_TRUE(text.contains("HomeDir=/home/bear/klunk"));
}

// A folder name that is not valid UTF-8 (Latin-1 "é" here) comes back byte for byte, also in a new store
// that reads the file afresh, as the next start does.
TEST(QtSettings, FolderNameThatIsNotUtf8RoundTrips)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QByteArray latin1("/home/bear/caf\xe9 \xff\x80/klunk");
    {
        QtSettingsStore store;
        EXPECT_TRUE(store.write("Home", "HomeDir", latin1));
    }
    QtSettingsStore later;
    const auto pairs = later.readSection("Home");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].second, latin1);
}

// A store that cannot be written says so, so start-up can tell the person instead of claiming success.
TEST(QtSettings, UnwritableStoreReportsTheFailure)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QFile blocker(dir.filePath("KLUNK"));  // a file where the store's folder should be: this binds root too
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtSettingsStore store;
    EXPECT_FALSE(store.write("Home", "HomeDir", "/home/bear/klunk"));
    EXPECT_TRUE(store.location().endsWith("KLUNK/KLUNK.conf")) << store.location().toStdString();
}

}  // namespace
}  // namespace klunk
