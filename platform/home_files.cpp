#include "platform/home_files.h"

#include "files/safe_files.h"

#include <QFile>
#include <QFileInfo>

namespace klunk {

namespace {
std::string LocalPath(const QString& file)
{
    return QFile::encodeName(file).toStdString();
}
}  // namespace

bool IsPlayableSoundFile(const QString& file)
{
    const FileBytes check = CheckRegularFile(LocalPath(file), kMaxSoundFileSize);
    return check.status == FileBytes::Status::Read && !check.cut;
}

QImage ReadPictureFile(const QString& file)
{
    const std::string path = LocalPath(file);
    // The size is looked at first, so a huge file is not read up to the cap only to be dropped.
    const FileBytes check = CheckRegularFile(path, kMaxPictureFileSize);
    if (check.status != FileBytes::Status::Read || check.cut)
        return {};
    const FileBytes bytes = ReadRegularFile(path, kMaxPictureFileSize);
    if (bytes.status != FileBytes::Status::Read || bytes.cut)
        return {};
    // The name's ending hints at the format, as loading by name does; the content decides where it is wrong.
    const QByteArray format = QFileInfo(file).suffix().toLatin1();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.bytes.data()), int(bytes.bytes.size()),
                            format.isEmpty() ? nullptr : format.constData());
}

}  // namespace klunk
