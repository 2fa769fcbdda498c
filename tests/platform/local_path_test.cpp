#include "platform/local_path.h"

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace klunk {
namespace {

// Qt cannot name a file inside a folder whose name is not UTF-8; the home folder is the current one, so the
// path handed to Qt is relative to it and opens the right file.
TEST(LocalPath, FileInAByteNamedCurrentFolderOpensThroughQt)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/caf\xe9";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/ding.wav") << "RIFF";
    const std::string previous = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(folder.c_str()), 0);

    const QString path = FromLocalPath(folder + "/ding.wav");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), "RIFF");
    EXPECT_EQ(FromLocalPath("/home/bear/klunk/ding.wav"), "/home/bear/klunk/ding.wav");
    ASSERT_EQ(::chdir(previous.c_str()), 0);
}

}  // namespace
}  // namespace klunk
