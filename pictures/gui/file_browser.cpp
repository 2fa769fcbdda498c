#include "pictures/gui/file_browser.h"

#include "animation/gui/movpic.h"
#include "pictures/viewer_table.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/outside_programs.h"
#include "platform/services.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/intro_screen.h"
#include "stage/gui/second_window.h"

#include <QDir>

namespace klunk {

namespace {
// The folder a drive shows when chosen: the current folder if it lies on that drive, else the drive's top.
QString FolderShownFor(const QString& drive)
{
    const QString current = QDir::currentPath();
    return DriveOf(current) == drive ? current : drive;
}
}  // namespace

void OpenFileBrowser()
{
    BlinkBear();
    Form2& f2 = SecondForm();
    if (!f2.loaded)
        Form2Load();
    f2.setWindowTitle(QStringLiteral("KLUNK: files"));
    f2.showCovering();
    BeginForm2Role(Form2Role::Browser);
    MainForm().hide();

    const QString home = FromLocalPath(G().HomePath);
    f2.Drive1->refreshDrives();
    f2.Drive1->setDrive(home);
    f2.Dir1->setPath(home);
    f2.File1->setPath(home);
    f2.File1->setPattern("*.bmp;*.txt");

    Canvas& c = f2.canvas();
    c.setFontPointSize(f2.designFontSize);
    f2.setCursor(Qt::ArrowCursor);

    // Whatever an earlier role drew on the window goes: the browser stands on plain black.
    c.resize(std::max(c.width(), f2.width()), std::max(c.height(), f2.height()));
    c.clear();
    f2.refresh();
    // The keys start in the files, the list the browser is for.
    f2.File1->setFocus(Qt::OtherFocusReason);
}

void Drive1Change()
{
    Form2& f2 = SecondForm();
    if (f2.Dir1->setPath(FolderShownFor(f2.Drive1->drive())))
        f2.Drive1->keepDrive();
    else
        f2.Drive1->restoreDrive();  // the folder list still shows the last good drive
}

void Dir1Change()
{
    Form2& f2 = SecondForm();
    f2.File1->setPath(f2.Dir1->path());
}

void File1DblClick()
{
    Form2& f2 = SecondForm();
    const QString name = f2.File1->fileName();
    if (name.isEmpty())
        return;
    const std::optional<ViewerCommand> command = ViewerCommandFor(
        QDir::toNativeSeparators(f2.File1->path()).toStdString(), name.toStdString(), QDir::separator().toLatin1());
    if (!command) {
        Ask("KLUNK has no viewer for " + name + ". It opens names ending in .txt, .bmp or .pcx, in small letters.",
            Buttons::Ok, Icon::Information);
        return;
    }
    // The file goes to the program as one argument, never through a shell, whatever its name holds.
    StartOutsideProgram(QString::fromStdString(command->program), {QString::fromStdString(command->argument)});
}

void WireFileBrowser()
{
    Form2& f2 = SecondForm();
    f2.Drive1->changed = Drive1Change;
    f2.Dir1->changed = Dir1Change;
    f2.File1->doubleClicked = File1DblClick;
    MainForm().AniPushButton2->clicked = [] {
        if (!HandlerWaiting())
            OpenFileBrowser();
    };
}

}  // namespace klunk
