/*
 * Queues what the person does on Form2 until the role in play asks for it. TellForm2 appends each
 * action to g_told, and WaitForForm2 takes the oldest one or reports the window hidden.
 * BeginForm2Role empties the queue, so it has to come before a role's first wait.
 */
#include "stage/gui/second_window.h"

#include "platform/events.h"
#include "stage/gui/forms.h"

#include <QKeyEvent>
#include <deque>

namespace klunk {

namespace {
std::deque<Form2Action> g_told;
long g_toldCount = 0;
long g_waits = 0;
bool g_waiting = false;
}  // namespace

void BeginForm2Role(Form2Role role)
{
    g_told.clear();
    Form2& f2 = SecondForm();
    const bool browser = role == Form2Role::Browser;
    for (QWidget* list :
         {static_cast<QWidget*>(f2.Drive1), static_cast<QWidget*>(f2.Dir1), static_cast<QWidget*>(f2.File1)})
        list->setVisible(browser);
    if (role != Form2Role::Intro)
        f2.Image1->hide();
    if (role == Form2Role::Listing || browser)
        f2.Text1->hide();
}

// m_own copies the whole handler set before click and key are replaced. The destructor puts that
// whole set back, so overlapping objects must end in reverse order.
Form2RoleKeys::Form2RoleKeys(Form2Keys keys) : m_own(SecondForm().handlers())
{
    Handlers& h = SecondForm().handlers();
    h.click = [click = keys.click] {
        if (click)
            TellForm2(*click);
    };
    h.key = [key = std::move(keys.key)](QKeyEvent* event) {
        if (const std::optional<Form2Action> action = key ? key(*event) : std::nullopt)
            TellForm2(*action);
    };
}

Form2RoleKeys::~Form2RoleKeys()
{
    SecondForm().handlers() = m_own;
}

bool TurnsThePage(const QKeyEvent& event)
{
    const QString text = event.text();
    return !text.isEmpty() && text.front() != QChar(0);
}

void TellForm2(Form2Action action)
{
    g_told.push_back(action);
    ++g_toldCount;
}

long Form2ActionsTold()
{
    return g_toldCount;
}

Form2Action WaitForForm2()
{
    ++g_waits;
    g_waiting = true;
    Form2& f2 = SecondForm();
    WaitUntil([&] { return !g_told.empty() || !f2.isVisible(); });
    g_waiting = false;
    // Hiding wins over queued actions: if NextPage is told and the window is then hidden, the
    // answer is Closed and NextPage is dropped.
    if (!f2.isVisible()) {
        g_told.clear();
        return Form2Action::Closed;
    }
    const Form2Action action = g_told.front();
    g_told.pop_front();
    return action;
}

bool Form2Waiting()
{
    return g_waiting;
}

long Form2WaitsBegun()
{
    return g_waits;
}

void LeaveForm2()
{
    Form2& f2 = SecondForm();
    // The handler runs from a copy, which stays alive even if the call replaces Form2's handlers.
    if (const std::function<void()> click = f2.handlers().click) {
        click();
    } else {
        f2.hide();
        MainForm().showCovering();
    }
}

}  // namespace klunk
