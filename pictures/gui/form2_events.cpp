#include "pictures/gui/form2_events.h"

#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/services.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/second_window.h"

#include <QDir>
#include <QKeyEvent>

namespace klunk {

namespace {
// Form2 closed by the desktop (its close command, or the session ending) goes back to the main window.
class Form2CloseWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            Form2Unload();
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void Form2Click()
{
    PlaySound("ding.wav");  // bare name: looked up in the current folder
    Form1& f = MainForm();
    // A click on the slideshow's backdrop ends the show as well.
    ThirdForm().hide();
    SecondForm().hide();
    f.showCovering();
    ThirdForm().Timer1->stop();
    f.Picture2->move(f.Picture1->x() + 252, f.Picture1->y() + 152);
    f.Picture2->show();
    TellForm2(Form2Action::Closed);
}

void Form2KeyPress(QKeyEvent* event)
{
    // Esc is the keyboard's click, back to the main window, once nothing waits for a key: while the listing
    // waits for the next page it is a page key like any other.
    if (event->key() == Qt::Key_Escape && !HandlerWaiting()) {
        Form2Click();
        return;
    }
    if (TurnsThePage(*event))
        TellForm2(Form2Action::NextPage);
}

void Form2Unload()
{
    Form2& f2 = SecondForm();
    const QString home = FromLocalPath(G().HomePath);
    f2.Drive1->setDrive(home);
    QDir::setCurrent(home);
    MainForm().showCovering();
    f2.hide();
    // Its next use sets it up afresh.
    f2.loaded = false;
}

void WireSecondWindow()
{
    Form2& f2 = SecondForm();
    Handlers& h = f2.handlers();
    h.click = Form2Click;
    h.key = Form2KeyPress;
    f2.installEventFilter(new Form2CloseWatch(&f2));
}

}  // namespace klunk
