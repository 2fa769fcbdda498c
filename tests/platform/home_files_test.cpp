// Sounds and pictures from the home folder: only a regular file up to its cap is read or handed to the sound
// library; a named pipe, a device, a folder, a huge or an unreadable file is refused without ever blocking.

#include "platform/home_files.h"
#include "platform/qt_services.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace klunk {
namespace {

namespace fs = std::filesystem;

class HomeFilesTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return QFile::encodeName(m_home.filePath(name)).toStdString(); }
    QString file(const char* name) const { return m_home.filePath(name); }
    void write(const char* name, const QByteArray& bytes) const
    {
        std::ofstream(path(name), std::ios::binary).write(bytes.constData(), bytes.size());
    }
    static QByteArray Bitmap()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

    QTemporaryDir m_home;
};

// Each kind of entry a person (or a mishap) can leave under a sound's or a picture's name.
TEST_F(HomeFilesTest, OnlyRegularFilesUpToTheCapAreRead)
{
    write("ding.wav", "RIFF....WAVE");
    write("bear.bmp", Bitmap());
    ::mkfifo(path("pipe.wav").c_str(), 0644);
    ::mkfifo(path("pipe.bmp").c_str(), 0644);
    fs::create_symlink(path("pipe.wav"), path("linked-pipe.wav"));
    fs::create_symlink("/dev/zero", path("zero.wav"));
    fs::create_symlink("/dev/zero", path("zero.bmp"));
    fs::create_directory(path("folder.wav"));
    write("huge.wav", "RIFF....WAVE");
    fs::resize_file(path("huge.wav"), kMaxSoundFileSize + 1);
    write("huge.bmp", Bitmap());  // a whole picture, but with more after it than any picture has
    fs::resize_file(path("huge.bmp"), kMaxPictureFileSize + 1);
    write("cap.wav", "RIFF....WAVE");
    fs::resize_file(path("cap.wav"), kMaxSoundFileSize);

    struct Case {
        const char* name;
        bool playable;
    };
    for (const Case& c :
         {Case{"ding.wav", true}, Case{"cap.wav", true}, Case{"pipe.wav", false}, Case{"linked-pipe.wav", false},
          Case{"zero.wav", false}, Case{"folder.wav", false}, Case{"huge.wav", false}, Case{"missing.wav", false}})
        EXPECT_EQ(IsPlayableSoundFile(file(c.name)), c.playable) << c.name;

    EXPECT_EQ(ReadPictureFile(file("bear.bmp")).pixelColor(0, 0), QColor(Qt::red));
    for (const char* name : {"pipe.bmp", "zero.bmp", "huge.bmp", "missing.bmp", "ding.wav"})
        EXPECT_TRUE(ReadPictureFile(file(name)).isNull()) << name;

    // A bare name is looked up in the current folder, as the sound library would.
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_home.path());
    EXPECT_TRUE(IsPlayableSoundFile("ding.wav"));
    EXPECT_FALSE(IsPlayableSoundFile("pipe.wav"));
    QDir::setCurrent(before);
}

TEST_F(HomeFilesTest, UnreadableFilesAreRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    write("ding.wav", "RIFF....WAVE");
    write("bear.bmp", Bitmap());
    fs::permissions(path("ding.wav"), fs::perms::none);
    fs::permissions(path("bear.bmp"), fs::perms::none);
    EXPECT_FALSE(IsPlayableSoundFile(file("ding.wav")));
    EXPECT_TRUE(ReadPictureFile(file("bear.bmp")).isNull());
}

}  // namespace
}  // namespace klunk
