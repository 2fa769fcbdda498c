#include "platform/qt_sound.h"

#include "platform/home_files.h"
#include "platform/modules.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace klunk {

QtSoundPlayer::QtSoundPlayer() : m_effect(std::make_unique<QSoundEffect>()) {}
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString& file, bool looped)
{
    m_effect->stop();
    // The library reads the file on a thread of its own that the window then waits for: only a regular file of
    // a sound's size is handed over, anything else is silent.
    if (!IsPlayableSoundFile(file))
        return;
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    m_effect->setLoopCount(looped ? QSoundEffect::Infinite : 1);
    m_effect->play();
}

}  // namespace klunk

extern "C" Q_DECL_EXPORT klunk::SoundService* klunk_make_sound_player()
{
    return new klunk::QtSoundPlayer;
}
