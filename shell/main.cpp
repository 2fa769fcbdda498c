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
    return QApplication::exec();
}
