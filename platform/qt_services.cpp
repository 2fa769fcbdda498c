#include "platform/qt_services.h"

#include "platform/home_files.h"
#include "platform/modules.h"
#include "platform/widgets.h"
#include "platform/window_box.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace klunk {

static_assert(int(QDialogButtonBox::Ok) == int(QMessageBox::Ok) &&
                  int(QDialogButtonBox::Cancel) == int(QMessageBox::Cancel) &&
                  int(QDialogButtonBox::Yes) == int(QMessageBox::Yes) &&
                  int(QDialogButtonBox::No) == int(QMessageBox::No),
              "both kinds of box number their standard buttons alike");

Answer QtMessageService::ask(const MessageRequest& request)
{
    // Where a new window over the full-screen one would get no keys, the box is drawn inside it. Before the
    // first window shows, a box is a window of its own there too: nothing covers it.
    if (QWidget* front = FrontForm(); front && BoxesInWindow()) {
        QPointer<WindowBox> box = new WindowBox(front, request);
        const Answer answer = box->ask();
        delete box.data();
        return answer;
    }
    QMessageBox box(FrontForm());
    box.setWindowTitle(request.title.isEmpty() ? QStringLiteral("KLUNK") : request.title);
    const QString text = MessageText(request.text);
    box.setText(text);
    // Read with the box's title as it comes: a screen reader that finds no label of the box to read (Orca with
    // Qt's boxes) reads the description.
    box.setAccessibleDescription(text.simplified());
    switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    const auto buttons = ButtonsOf(request.buttons);
    QMessageBox::StandardButtons standard;
    for (const auto& [b, a] : buttons)
        standard |= QMessageBox::StandardButton(b);
    box.setStandardButtons(standard);
    for (const auto& [b, a] : buttons)
        if (a == request.defaultButton)
            box.setDefaultButton(QMessageBox::StandardButton(b));
    // The keys go back to the window that had them: where no window manager hands them back, they would
    // otherwise go nowhere, and a person using the keyboard would be stuck.
    // One box may follow another before the window is active again: the window of the first is the one.
    static QPointer<QWidget> s_before;
    if (QWidget* active = QApplication::activeWindow())
        s_before = active;
    const int result = box.exec();
    if (s_before && s_before->isVisible())
        s_before->activateWindow();
    for (const auto& [b, a] : buttons)
        if (result == b)
            return a;
    // Closing the box with the window's close button counts as its escape button.
    return EscapeAnswer(request.buttons);
}

QtSoundService::QtSoundService(QString moduleFolder) : m_folder(std::move(moduleFolder)) {}
QtSoundService::~QtSoundService() = default;

void QtSoundService::play(const QString& file, bool looped)
{
    if (!m_player) {
        // Nothing plays yet, so a sound that cannot play changes nothing: no need to load the player for it.
        // A module that could not be loaded is not looked for again at every sound.
        if (m_tried || !IsPlayableSoundFile(file))
            return;
        m_tried = true;
        QString error;
        const auto make = reinterpret_cast<MakeSoundPlayer>(
            ModuleFunction(m_folder.isEmpty() ? ProgramModuleFolder() : m_folder, kSoundModule, kSoundFactory, &error));
        if (!make) {
            qWarning("klunk: no sounds: %s", qPrintable(error));
            return;
        }
        m_player.reset(make());
    }
    // The library opens on a thread of its own whatever name it is given: one that cannot play is never handed
    // on, only the player's own silence (an empty name ends the sound playing).
    const bool playable = IsPlayableSoundFile(file);
    m_handedOn = playable ? file : QString();
    m_player->play(m_handedOn, looped);
}

std::vector<std::pair<QString, QByteArray>> QtSettingsStore::readSection(const QString& section)
{
    m_settings.sync();
    std::vector<std::pair<QString, QByteArray>> pairs;
    m_settings.beginGroup(section);
    for (const QString& key : m_settings.childKeys()) {
        const QVariant value = m_settings.value(key);
        pairs.emplace_back(key, value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                        : QFile::encodeName(value.toString()));
    }
    m_settings.endGroup();
    return pairs;
}

bool QtSettingsStore::write(const QString& section, const QString& key, const QByteArray& value)
{
    const QString text = QFile::decodeName(value);
    m_settings.beginGroup(section);
    if (QFile::encodeName(text) == value)
        m_settings.setValue(key, text);
    else
        m_settings.setValue(key, value);
    m_settings.endGroup();
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

QString QtProgramLauncher::find(const QString& executable)
{
    return QStandardPaths::findExecutable(executable);
}

bool QtProgramLauncher::startDetached(const QString& path, const QStringList& arguments)
{
    return QProcess::startDetached(path, arguments);
}

namespace {
QtSoundService& ProgramSound()
{
    static QtSoundService sound;
    return sound;
}
}  // namespace

void InstallQtServices()
{
    static QtMessageService messages;
    QtSoundService& sound = ProgramSound();
    static QtSettingsStore settings;
    static SystemClock clock;
    static QtProgramLauncher launcher;
    Services().messages = &messages;
    Services().sound = &sound;
    Services().settings = &settings;
    Services().clock = &clock;
    Services().launcher = &launcher;
}

void ReleaseQtServices()
{
    ProgramSound().release();
}

}  // namespace klunk
