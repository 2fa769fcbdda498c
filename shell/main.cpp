#include "platform/qt_services.h"
#include "shell/gui/forms.h"
#include "shell/gui/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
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
