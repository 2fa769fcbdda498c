#include "platform/qt_sound.h"

#include "platform/home_files.h"
#include "platform/modules.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace klunk {

QtSoundPlayer::QtSoundPlayer() : m_effect(std::make_unique<QSoundEffect>()) {}
QtSoundPlayer::~QtSoundPlayer()
{
    m_effect->stop();
    // Qt Multimedia's sample cache, going at the program's end, waits for its reading thread while holding the lock
    // that thread takes when a sound has been read: a sound still being read then would hold the end for ever.
    // So the reading is let finish first (a wave file of a sound's size takes milliseconds), while the
    // application still delivers its news.
    if (m_effect->status() != QSoundEffect::Loading || !QCoreApplication::instance())
        return;
    QEventLoop wait;
    QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, &wait, &QEventLoop::quit);
    QTimer::singleShot(2000, &wait, &QEventLoop::quit);
    wait.exec();
}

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
