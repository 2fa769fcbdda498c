#pragma once
// The Qt implementations of the services, installed by the program at start.

#include "platform/outside_programs.h"
#include "platform/services.h"

#include <QSettings>
#include <memory>

namespace klunk {

class QtMessageService : public MessageService {
public:
    Answer ask(const MessageRequest& request) override;
};

// The program's player. The sound module (modules.h) is loaded with the first sound that can play, so a start
// does not wait for the sound libraries; without the module every sound stays silent.
class QtSoundService : public SoundService {
public:
    // moduleFolder: where the sound module lies; empty for the program's own folder.
    explicit QtSoundService(QString moduleFolder = {});
    ~QtSoundService() override;
    void play(const QString& file, bool looped) override;
    // Ends the sound and lets go of the player while the application still runs: at the program's end.
    void release() { m_player.reset(); }
    // Whether the player has been loaded.
    bool loaded() const { return m_player != nullptr; }
    // The name last handed to the player: empty when the sound could not play and nothing was handed on.
    const QString& handedOn() const { return m_handedOn; }

private:
    QString m_folder;
    std::unique_ptr<SoundService> m_player;
    bool m_tried = false;
    QString m_handedOn;
};

// QSettings in native format, user scope, application "KLUNK". A value that is valid UTF-8 is stored as
// text, as it always was; any other is stored as a byte array, which reads back byte for byte.
class QtSettingsStore : public SettingsStore {
public:
    std::vector<std::pair<QString, QByteArray>> readSection(const QString& section) override;
    bool write(const QString& section, const QString& key, const QByteArray& value) override;
    QString location() const override { return m_settings.fileName(); }

private:
    QSettings m_settings{QSettings::NativeFormat, QSettings::UserScope, "KLUNK", "KLUNK"};
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Finds programs on the search path and starts them detached, without a shell.
class QtProgramLauncher : public ProgramLauncher {
public:
    QString find(const QString& executable) override;
    bool startDetached(const QString& path, const QStringList& arguments) override;
};

// Installs the Qt services (the program's own set) into Services().
void InstallQtServices();
// At the program's end, before the application object goes: the sound player goes first (see QtSoundPlayer).
void ReleaseQtServices();

}  // namespace klunk
