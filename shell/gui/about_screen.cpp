#include "shell/gui/about_screen.h"

#include "animation/gui/movpic.h"
#include "pictures/gui/slideshow.h"
#include "platform/access.h"
#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/services.h"
#include "shell/about_layout.h"
#include "shell/gui/hot_keys.h"
#include "stage/gui/forms.h"
#include "stage/gui/second_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace klunk {

namespace {
// Eats clicks and keys for as long as it lives, also those that queued up meanwhile.
class InputSwallower : public QObject {
public:
    InputSwallower() { qApp->installEventFilter(this); }
    ~InputSwallower() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel: return true;
        default: return false;
        }
    }
};

// Lets the window system map and paint the window, handling no click or key meanwhile.
void PutOnView(Form2& f2)
{
    QDeadlineTimer deadline(1000);
    while (!(f2.windowHandle() && f2.windowHandle()->isExposed()) && !deadline.hasExpired()) {
        QTimer::singleShot(20, [] {});  // wakes the wait below if the window system stays quiet
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    f2.repaint();
    QCoreApplication::processEvents();
    // The pause that follows holds the event loop: the window behind goes now, and the window system hears of
    // it before the pause.
    LetFormsBehindGo();
    QCoreApplication::processEvents();
}

void DrawAboutScreen(Form2& f2)
{
    Canvas& c = f2.canvas();
    // The slideshow viewer's picture box holds the logo; the tiles step by its outer size.
    c.setBackColor(colours::Black);
    ThirdForm().setPicture1(LoadBitmap("orbilogo", QSize(150, 150)));
    TileLogo();

    f2.maximise();
    c.setForeColor(colours::Yellow);
    const double titleSize = c.font().pointSizeF();
    c.setCurrentPos(0, f2.designOrigin().y() + kAboutTop);
    for (const AboutLine& line : AboutLines()) {
        c.setFontPointSize(line.fontSize > 0 ? line.fontSize : titleSize);
        c.setForeColor(line.colour);
        const QString text = QString::fromLatin1(line.text.data(), qsizetype(line.text.size()));
        c.setCurrentPos(CentredLeft(f2.width(), c.textWidth(text)), c.currentY());
        c.print(text);
    }
}
}  // namespace

void AboutClick()
{
    AboutClickPausing(std::chrono::seconds(kAboutSeconds));
}

void AboutClickPausing(std::chrono::milliseconds pause)
{
    // Like the picture buttons: nothing starts inside another operation's wait.
    if (HandlerWaiting())
        return;
    BlinkBear();
    ShowAboutScreen(pause);
}

void ShowAboutScreen(std::chrono::milliseconds pause)
{
    WaitingHandler waiting;
    QPointer<QWidget> focus = QApplication::focusWidget();
    PlaySound("ding.wav");  // bare name, whatever the sound switch says

    Form2& f2 = SecondForm();
    BeginForm2Role(Form2Role::About);
    const double fontSize = f2.canvas().font().pointSizeF();
    f2.setWindowTitle(QStringLiteral("KLUNK: about"));
    f2.showCovering();
    DrawAboutScreen(f2);
    {
        InputSwallower swallow;
        PutOnView(f2);
        AnnounceLines(f2.canvas().textLines());
        // The pause answers the window system and a screen reader (which reads the text now) while the
        // swallower eats every click and key; it sleeps between events rather than spinning.
        QDeadlineTimer deadline(pause);
        QTimer wake;
        wake.setSingleShot(true);
        while (!deadline.hasExpired()) {
            wake.start(int(std::max<qint64>(1, deadline.remainingTime())));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // Clicks and keys that came at the very end are delivered now, into the swallower.
        QCoreApplication::processEvents();
    }
    if (MayEndWithoutSaving())
        EndProgram();

    // Kept running: back to the main screen as it was, the window's font as the next use expects.
    f2.canvas().setFontPointSize(fontSize);
    f2.hide();
    MainForm().showCovering();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace klunk
