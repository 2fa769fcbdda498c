#include "platform/qt_services.h"
#include "shell/command_line.h"
#include "shell/gui/forms.h"
#include "shell/gui/startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Options that need no window are answered before Qt looks for a display.
    const klunk::CommandLine options = klunk::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case klunk::CommandLine::Action::Help: std::fputs(klunk::UsageText().c_str(), stdout); return 0;
    case klunk::CommandLine::Action::Version: std::printf("klunk %s\n", KLUNK_VERSION); return 0;
    case klunk::CommandLine::Action::Error:
        std::fprintf(stderr, "klunk: %s\n%s", options.error.c_str(), klunk::UsageText().c_str());
        return 2;
    case klunk::CommandLine::Action::ExportCsv:
    case klunk::CommandLine::Action::Run: break;
    }

    // The windows change a few small areas a second (the viewport). Through shared memory each
    // such update costs a round trip to the X server that wakes the program two more times; sent
    // plainly, it is one write. A person's own setting wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName("KLUNK");
    klunk::InstallQtServices();
    klunk::CreateForms();
    klunk::WireMainWindow();
    klunk::StartUp();
    const int status = QApplication::exec();
    // The windows go before the application object does.
    klunk::DestroyForms();
    return status;
}
