#include "shell/gui/hot_keys.h"

#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/outside_programs.h"
#include "platform/services.h"
#include "platform/window_box.h"
#include "reports/gui/year_view.h"
#include "shell/gui/about_screen.h"
#include "shell/gui/help_viewer.h"
#include "shell/gui/statement_import.h"
#include "shell/hot_keys.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

namespace klunk {

namespace {
// F1 opens the registered help from any window of the program, except in the help viewer,
// whose own F1 shows its general help, and under a message box, which holds the keys.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || HelpViewerOf(widget) || QApplication::activeModalWidget() || BoxInWindowShowing())
            return false;
        if (G().HelpFile.empty())
            return false;  // not registered yet
        ShowHelp(FromLocalPath(G().HelpFile));
        return true;
    }
};
}  // namespace

bool MayEndWithoutSaving()
{
    if (!G().UnsavedChanges)
        return true;
    return Ask(QString::fromLatin1(kUnsavedQuestion.data(), qsizetype(kUnsavedQuestion.size())), Buttons::YesNo,
               Icon::Exclamation, Answer::No) == Answer::Yes;
}

void MainWindowKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (MayEndWithoutSaving())
            EndProgram();
        return;
    }
    // Hot keys do nothing while a question waits.
    if (HandlerWaiting())
        return;
    if (IsYearViewKey(event->modifiers().testFlag(Qt::AltModifier), event->key())) {
        ShowYear();
        return;
    }
    // Alt+S spent by hand, Alt+I a bank statement: spending onto the spend-down sheet.
    if (event->modifiers().testFlag(Qt::AltModifier) && (event->key() == Qt::Key_S || event->key() == Qt::Key_I)) {
        if (!HandlerWaiting())
            event->key() == Qt::Key_S ? SpentOnItem() : ImportStatementOnSheet();
        return;
    }
    const std::string_view document = HotKeyDocument(event->modifiers().testFlag(Qt::AltModifier), event->key());
    if (!document.empty())
        OpenDocument(document);
}

void OpenDocument(std::string_view bareName)
{
    const QString path = FromLocalPath(G().HomePath + std::string(bareName));
    if (!QFileInfo(path).isFile()) {
        Ask("KLUNK cannot find the document " + QFileInfo(path).absoluteFilePath() + ".", Buttons::Ok,
            Icon::Exclamation);
        return;
    }
    StartOutsideProgram("write.exe", {path});
}

void CalculatorClick()
{
    StartOutsideProgram("calc.exe", {});
}

void WireHotKeys()
{
    Form1& f = MainForm();
    f.handlers().key = MainWindowKey;
    f.Image1->handlers().click = CalculatorClick;
    f.AniPushButton1->clicked = AboutClick;
    static QObject* helpKey = nullptr;
    if (!helpKey) {
        helpKey = new HelpKey(qApp);
        qApp->installEventFilter(helpKey);
    }
}

}  // namespace klunk
