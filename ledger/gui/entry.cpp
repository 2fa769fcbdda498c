#include "ledger/gui/entry.h"

#include "ledger/ledger.h"
#include "platform/access.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QValidator>
#include <utility>

namespace klunk {

namespace {
// The click sound of the refusals in the prompt that waits now.
QString g_refusalSound = QStringLiteral("ding.wav");

const QString kAmountRefused = QStringLiteral("Refused, amount cleared");

const QString kEmptyEntryMessage = QStringLiteral(
    "    You didn't enter anything!\r\n\r\nIf You wish to leave this Item blank--\r\n press <ESC> instead of <ENTER>");

// True while an amount is asked: a key that would spoil it is refused before the box takes it.
bool g_amountAsked = false;

void StartEntry(const QString& question)
{
    SetStatus(question, colours::Black);
    Announce(question);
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

// The refusal signal: a click sound, and the entry box red for an idle count of 100,000. A screen reader hears
// `said`.
void RefuseAmount(const QString& soundFile, const QString& said = QStringLiteral("Refused"))
{
    TextBox* t = MainForm().Text1;
    Announce(said);
    PlaySound(soundFile);
    t->setColours(colours::Red, colours::Red);
    t->repaint();
    IdleCount(100000);
    t->setColours(colours::Highlight, colours::OrangeRed);
}

// Lets into the entry box only characters the budget file can hold; the box reports each refused one.
class LedgerTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (!LedgerCanHold(c))
                return Invalid;
        return Acceptable;
    }
};

// Keys that type text the box must not take as typed. Alt with a key is a hot key (Alt+Y, Alt+L, Alt+M), and hot
// keys do nothing while a question waits: the letter is not typed either. A control character (C0, DEL, C1) never
// reaches the validator, as the box drops it unseen: it gets the refusal signal a pasted one gets. The editing keys
// whose text is a control character (Backspace, Delete, Tab) and Ctrl shortcuts (Ctrl+A gives U+0001) stay the box's.
bool TypedKeyHandled(QKeyEvent* e)
{
    const QString typed = e->text();
    if (typed.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier))
        return false;
    if (mods.testFlag(Qt::AltModifier))
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: break;
    }
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control) {
            RefuseAmount(g_refusalSound);
            return true;
        }
    }
    if (g_amountAsked) {
        // The amount as it would be with the key: refused here, the character is never in the box, so a screen
        // reader hears the refusal rather than the character. What is pasted is checked by the wait.
        auto* t = MainForm().Text1;
        QString next = t->text();
        int at = t->cursorPosition();
        if (t->hasSelectedText()) {
            at = t->selectionStart();
            next.remove(at, t->selectedText().size());
        }
        next.insert(at, typed);
        if (!AmountEntryOk(next)) {
            RefuseAmount(g_refusalSound, kAmountRefused);
            t->clear();
            return true;
        }
    }
    return false;
}

// Tab completion in the entry box for one question. The choices are those of the text typed when Tab first
// went; the status box shows them from the offered one on, then the question, so that the person sees what Tab
// turns to next.
class NameCompletion {
public:
    NameCompletion(const QString& question, const NameChoices& choices) : m_question(question), m_choices(choices)
    {
        if (!m_choices)
            return;
        TextBox* t = MainForm().Text1;
        m_description = t->accessibleDescription();
        t->tabHook = [this](bool forward) { turn(forward); };
        // Only the person's own typing ends a turn through the choices; the completion's setText does not.
        m_edited = QObject::connect(t, &QLineEdit::textEdited, t, [this] { startAfresh(); });
    }
    ~NameCompletion()
    {
        if (!m_choices)
            return;
        TextBox* t = MainForm().Text1;
        t->tabHook = nullptr;
        QObject::disconnect(m_edited);
        t->setAccessibleDescription(m_description);
    }
    NameCompletion(const NameCompletion&) = delete;
    NameCompletion& operator=(const NameCompletion&) = delete;

private:
    void turn(bool forward)
    {
        TextBox* t = MainForm().Text1;
        if (m_names.isEmpty()) {
            const QString typed = t->text();
            m_names = m_choices(typed);
            if (m_names.isEmpty()) {
                say("Tab: no name starts with \"" + typed + "\"   " + m_question);
                return;
            }
            m_at = forward ? 0 : m_names.size() - 1;
        } else {
            m_at = (m_at + (forward ? 1 : m_names.size() - 1)) % m_names.size();
        }
        t->setText(m_names[m_at]);
        QStringList shown = m_names.mid(m_at, kShownChoices);
        if (m_at + kShownChoices < m_names.size())
            shown << QStringLiteral("...");
        say(QStringLiteral("Tab %1 of %2: ").arg(m_at + 1).arg(m_names.size()) + shown.join(QStringLiteral(", ")) +
            "   " + m_question);
    }
    void startAfresh()
    {
        if (m_names.isEmpty() && MainForm().Text2->text() == m_question)
            return;
        m_names.clear();
        say(m_question);
    }
    // The choices stand first: the status box shows the start of a text longer than itself.
    void say(const QString& status)
    {
        SetStatus(status, colours::Black);
        MainForm().Text2->setCursorPosition(0);
        MainForm().Text1->setAccessibleDescription(status);
    }

    static constexpr int kShownChoices = 4;
    QString m_question;
    NameChoices m_choices;
    QStringList m_names;
    qsizetype m_at = 0;
    QString m_description;
    QMetaObject::Connection m_edited;
};

// Sets the refusal sound for one prompt and puts the usual one back after it.
class RefusalSound {
public:
    explicit RefusalSound(const QString& file) : m_previous(g_refusalSound) { g_refusalSound = file; }
    ~RefusalSound() { g_refusalSound = m_previous; }
    RefusalSound(const RefusalSound&) = delete;
    RefusalSound& operator=(const RefusalSound&) = delete;

private:
    QString m_previous;
};

// The amount wait: after every pass of events each character typed so far is checked, and a
// refused character (or one that takes the amount beyond the largest one counted) throws away the whole amount.
QString WaitForAmount(const QString& soundFile)
{
    TextBox* t = MainForm().Text1;
    WaitingHandler waiting;
    struct Asked {
        bool before = std::exchange(g_amountAsked, true);
        ~Asked() { g_amountAsked = before; }
    } asked;
    QString text;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        text = t->text();
        if (!text.isEmpty() && !AmountEntryOk(text)) {
            RefuseAmount(soundFile, kAmountRefused);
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

bool AmountEntryOk(const QString& text)
{
    // Only digits and points are left to read once the characters pass.
    return AmountCharactersOk(text) && !AmountBeyondLimit(text.toStdString());
}

QString WaitForEntry(const QString& question, const NameChoices& choices)
{
    StartEntry(question);
    const NameCompletion completion(question, choices);
    TextBox* t = MainForm().Text1;
    WaitUntil([t] { return !t->isEnabled(); });
    return t->text();
}

void PromptItem(const QString& what, QString& name, QString& amount)
{
    const RefusalSound sound(FromLocalPath(G().HomePath + "ding.wav"));
    name = WaitForEntry("Enter Name of " + what);
    Form1& f = MainForm();
    f.Text2->setText("Enter Amount of " + what);
    f.Text1->clear();
    if (name != kVoidXX) {
        Announce("Enter Amount of " + what);
        f.Text1->setEnabled(true);
        f.Text1->setFocus();
        amount = WaitForAmount(g_refusalSound);
    }
    SetStatus(kWaitingStatus, colours::OrangeRed);
}

QString AskAmount(const QString& question)
{
    const RefusalSound sound(QStringLiteral("ding.wav"));
    StartEntry(question);
    const QString amount = WaitForAmount(g_refusalSound);
    SetStatus(kWaitingStatus, colours::OrangeRed);
    return amount;
}

void PromptAmount(const QString& what, QString& amount)
{
    amount.clear();
    const RefusalSound sound(QStringLiteral("ding.wav"));
    StartEntry("Enter Amount of " + what);
    amount = WaitForAmount(g_refusalSound);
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
        return TypedKeyHandled(e);
    };
    // A character the budget file cannot hold is refused as it is typed (or pasted), with the refusal signal.
    // Wired once, however often the box is wired.
    if (!t->validator()) {
        t->setValidator(new LedgerTextValidator(t));
        QObject::connect(t, &QLineEdit::inputRejected, t, [] { RefuseAmount(g_refusalSound); });
    }
    t->focusOutHook = [t](Qt::FocusReason reason) {
        if (!t->isEnabled())
            return;  // the entry has ended
        // A message box or another window takes the focus for a while, and the window system gives it back.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        // Anything else (a click elsewhere, Tab) is ignored while a prompt waits, and must not leave the keys
        // going to the main window, where Esc would end the program. An empty entry is told so first.
        const bool byUser =
            reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (byUser && t->text().isEmpty())
            RefuseEmptyEntry();
        else
            t->setFocus(Qt::OtherFocusReason);
    };
}

}  // namespace klunk
