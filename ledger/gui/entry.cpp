#include "ledger/gui/entry.h"

#include "platform/colour.h"
#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/services.h"
#include "platform/text.h"
#include "shell/globals.h"
#include "shell/gui/forms.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace klunk {

namespace {
const QString kEmptyEntryMessage = QStringLiteral(
    "    You didn't enter anything!\r\n\r\nIf You wish to leave this Item blank--\r\n press <ESC> instead of <ENTER>");

void StartEntry(const QString& question)
{
    SetStatus(question, colours::Black);
    TextBox* t = MainForm().Text1;
    t->clear();
    t->setEnabled(true);
    t->setFocus();
}

// An empty entry cannot end with Enter: say so and keep waiting.
void RefuseEmptyEntry()
{
    TextBox* t = MainForm().Text1;
    Ask(kEmptyEntryMessage);
    t->setEnabled(true);
    t->setFocus();
}

// The refusal signal: a click sound, and the entry box red for an idle count of 100,000.
void RefuseAmount(const QString& soundFile)
{
    TextBox* t = MainForm().Text1;
    PlaySound(soundFile);
    t->setColours(colours::Red, colours::Red);
    t->repaint();
    IdleCount(100000);
    t->setColours(colours::Highlight, colours::OrangeRed);
}

// The amount wait: after every pass of events each character typed so far is checked, and a
// refused character throws away the whole amount.
QString WaitForAmount(const QString& soundFile)
{
    TextBox* t = MainForm().Text1;
    WaitingHandler waiting;
    QString text;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        text = t->text();
        if (!text.isEmpty() && !AmountCharactersOk(text)) {
            RefuseAmount(soundFile);
            text.clear();
            t->clear();
        }
        if (!t->isEnabled())
            return text;
    }
}
}  // namespace

bool AmountCharactersOk(const QString& text)
{
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != '.')
            return false;
    return true;
}

QString WaitForEntry(const QString& question)
{
    StartEntry(question);
    TextBox* t = MainForm().Text1;
    WaitUntil([t] { return !t->isEnabled(); });
    return t->text();
}

void PromptItem(const QString& what, QString& name, QString& amount)
{
    name = WaitForEntry("Enter Name of " + what);
    Form1& f = MainForm();
    f.Text2->setText("Enter Amount of " + what);
    f.Text1->clear();
    if (name != kVoidXX) {
        f.Text1->setEnabled(true);
        f.Text1->setFocus();
        amount = WaitForAmount(FromLocalPath(G().HomePath + "ding.wav"));
    }
    SetStatus(kWaitingStatus, colours::OrangeRed);
}

void PromptAmount(const QString& what, QString& amount)
{
    amount.clear();
    StartEntry("Enter Amount of " + what);
    amount = WaitForAmount("ding.wav");
    SetStatus(kWaitingStatus, colours::OrangeRed);
}

void WireEntryBox()
{
    TextBox* t = MainForm().Text1;
    t->keyHook = [t](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (t->text().isEmpty())
                RefuseEmptyEntry();
            else
                t->setEnabled(false);
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            t->setText(kVoidXX);
            t->setEnabled(false);
            return true;
        }
        return false;
    };
    t->focusOutHook = [t](Qt::FocusReason reason) {
        // A click or Tab elsewhere during an entry; the message box's own focus change is not one.
        const bool byUser =
            reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (byUser && t->isEnabled() && t->text().isEmpty())
            RefuseEmptyEntry();
    };
}

}  // namespace klunk
