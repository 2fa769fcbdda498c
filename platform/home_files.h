#pragma once
// Sounds and pictures from the home folder, opened the way budget files are: only a regular file, opened
// without blocking, up to a size cap. A named pipe or a device handed to the sound or picture library by name
// would be waited on for good, and a huge file would be read whole.

#include <QImage>
#include <QString>

#include <cstddef>

namespace klunk {

// Far above any sound or picture the program comes with or a person keeps for a slideshow.
inline constexpr std::size_t kMaxSoundFileSize = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxPictureFileSize = 64 * 1024 * 1024;

// Whether `file` (a path, or a bare name in the current folder) is a regular file of at most the sound cap that
// can be opened for reading. The sound library reads it by name afterwards.
bool IsPlayableSoundFile(const QString& file);

// The picture in `file`, read through a bounded buffer; a null image when it is no regular file, is over the
// picture cap, cannot be read or holds no picture.
QImage ReadPictureFile(const QString& file);

}  // namespace klunk
