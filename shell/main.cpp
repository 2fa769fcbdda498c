#include "budgetfiles/csv_export.h"
#include "platform/display_scale.h"
#include "platform/high_contrast.h"
#include "platform/qt_services.h"
#include "platform/services.h"
#include "reports/year_view.h"
#include "shell/command_line.h"
#include "shell/desktop_session.h"
#include "shell/gui/startup.h"
#include "shell/home_path.h"
#include "shell/screen_scale.h"
#include "stage/gui/forms.h"
#include "statements/import_command.h"
#include "statements/statement_child.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDate>
#include <QDir>
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

namespace {
// Needs no display: the home folder comes from the settings; before the first start no home folder
// is recorded, so the exports look where the launcher lays the budgets.
std::string ExportHomePath()
{
    klunk::QtSettingsStore settings;
    klunk::SettingPairs home;
    for (const auto& [key, value] : settings.readSection("Home"))
        home.emplace_back(key.toStdString(), value.toStdString());
    std::string homePath = klunk::FormHomePath(home, QDir::separator().toLatin1());
    if (homePath.empty())
        homePath =
            klunk::LauncherHomePath(std::getenv("KLUNK_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return homePath;
}

// Writes what an export made; a full disk or a closed pipe must not pass for a finished export.
int WriteExport(const std::string& csv, const std::string& error, int exitCode)
{
    if (!error.empty())
        std::fprintf(stderr, "klunk: %s", error.c_str());
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("klunk: the CSV could not be written to standard output\n", stderr);
        return 1;
    }
    return exitCode;
}

int ExportCsv(const std::string& file)
{
    const klunk::CsvExport out = klunk::ExportBudgetCsv(file, ExportHomePath());
    return WriteExport(out.csv, out.error, out.exitCode);
}

// The launcher could not start KLUNK: its message in a box, for a start from the desktop menu.
int ShowLauncherMessage(int argc, char* argv[], const std::string& message)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("KLUNK");
    klunk::InstallQtServices();
    klunk::Ask(QString::fromLocal8Bit(message), klunk::Buttons::Ok, klunk::Icon::Critical);
    return 1;
}

// The twelve months of a year (by default this one), without a display.
int ExportYearCsv(int year)
{
    const int thisYear = QDate::currentDate().year();
    const klunk::YearCsvExport out = klunk::ExportYearCsv(ExportHomePath(), year != 0 ? year : thisYear, thisYear);
    return WriteExport(out.csv, out.error, out.exitCode);
}

// A bank statement's spending onto a month's spend-down sheet, without a display.
int ImportStatement(const std::string& statement, const std::string& month)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const klunk::ImportCommandResult r = klunk::ImportStatementCommand(
        ExportHomePath(), statement, month, klunk::CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    std::fputs(r.err.c_str(), stderr);
    std::fputs(r.out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? r.exitCode : 1;
}

// Screen readers are reached over the session bus, and Qt connects to it when a window first tells them of a
// change: before the first window is on the screen. Where no bus runs yet, that connection starts one
// (dbus-launch), tens of milliseconds of waiting. Begun on a thread of its own as soon as the application
// object is there, it comes up while the program does the work that needs no window.
class SessionBusEarly {
public:
    SessionBusEarly()
    {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
            m_thread = std::thread([] { QDBusConnection::sessionBus(); });
    }
    ~SessionBusEarly()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    SessionBusEarly(const SessionBusEarly&) = delete;
    SessionBusEarly& operator=(const SessionBusEarly&) = delete;

private:
    std::thread m_thread;
};

// The launcher asks for huge pages for this process alone: the programs we start get the
// person's own setting back, or none.
void HandBackGlibcTunables()
{
    if (!qEnvironmentVariableIsSet("KLUNK_PERSON_GLIBC_TUNABLES"))
        return;
    const QByteArray person = qgetenv("KLUNK_PERSON_GLIBC_TUNABLES");
    person.startsWith('=') ? qputenv("GLIBC_TUNABLES", person.mid(1)) : qunsetenv("GLIBC_TUNABLES");
    qunsetenv("KLUNK_PERSON_GLIBC_TUNABLES");
}
}  // namespace

int main(int argc, char* argv[])
{
    HandBackGlibcTunables();
    // Options that need no window are answered before Qt looks for a display.
    const klunk::CommandLine options = klunk::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case klunk::CommandLine::Action::Help: std::fputs(klunk::UsageText().c_str(), stdout); return 0;
    case klunk::CommandLine::Action::Version: std::printf("klunk %s\n", KLUNK_VERSION); return 0;
    case klunk::CommandLine::Action::Error:
        std::fprintf(stderr, "klunk: %s\n%s", options.error.c_str(), klunk::UsageText().c_str());
        return 2;
    case klunk::CommandLine::Action::ExportCsv: return ExportCsv(options.exportFile);
    case klunk::CommandLine::Action::ExportYearCsv: return ExportYearCsv(options.year);
    case klunk::CommandLine::Action::Import: return ImportStatement(options.statement, options.month);
    case klunk::CommandLine::Action::ReadStatement: return klunk::RunStatementReader(options.statement);
    case klunk::CommandLine::Action::LauncherMessage:
    case klunk::CommandLine::Action::Run: break;
    }
    // Everything else shows windows: without a display Qt would end the program in an abort.
    const std::string missingDesktop =
        klunk::MissingDesktop([](const char* name) -> const char* { return std::getenv(name); },
                              [](const std::string& path) {
                                  std::error_code ec;
                                  return std::filesystem::exists(path, ec);
                              });
    if (!missingDesktop.empty()) {
        std::fputs(klunk::NoDesktopText(missingDesktop).c_str(), stderr);
        return 1;
    }
    if (options.action == klunk::CommandLine::Action::LauncherMessage)
        return ShowLauncherMessage(argc, argv, options.launcherMessage);

    // The windows change a few small areas a second (the viewport). Through shared memory each
    // such update costs a round trip to the X server that wakes the program two more times; sent
    // plainly, it is one write. A person's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // Qt's own event loop wakes for those few updates with less work than GLib's; nothing of ours
    // needs GLib's loop. A person's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // The factor must be known before the application object: Qt reads it once, at its start.
    klunk::PreferAvailablePlatform(argc, argv);
    const int setting = klunk::ScaleSetting();
    const QSize screen =
        klunk::ScaleNeedsScreen(options.scale, setting) ? klunk::ProbeScreenPixels(argc, argv) : QSize();
    const std::string scaleNote = klunk::ScaleNote(options.scale, setting, screen.width(), screen.height());
    if (!scaleNote.empty())
        std::fprintf(stderr, "%s\n", scaleNote.c_str());
    klunk::RequestDisplayScale(klunk::ChooseScale(options.scale, setting, screen.width(), screen.height()));
    QApplication app(argc, argv);
    klunk::ReleaseScreenProbe();
    const SessionBusEarly sessionBus;
    klunk::RestoreScaleEnvironment();
    klunk::WidenDisplayPipe();
    QApplication::setApplicationName("KLUNK");
    klunk::InstallQtServices();
    // Work that needs no window, while the session bus comes up: the font list, which the first line of
    // text needs.
    QFontDatabase::families();
    // Before the first window takes its colours. The desktop is asked only when nothing else decides.
    const std::optional<bool> contrastSetting = klunk::HighContrastSetting();
    klunk::SetHighContrast(
        klunk::ChooseHighContrast(options.highContrast, contrastSetting,
                                  !options.highContrast && !contrastSetting && klunk::DesktopWantsHighContrast()));
    klunk::CreateForms();
    klunk::WireMainWindow();
    klunk::StartUp();
    const int status = QApplication::exec();
    // The windows and the sound go before the application object does.
    klunk::DestroyForms();
    klunk::ReleaseQtServices();
    return status;
}
