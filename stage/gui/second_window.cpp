#include "stage/gui/second_window.h"

#include "platform/events.h"
#include "stage/gui/forms.h"

namespace klunk {

namespace {
long g_hits = 0;
long g_waits = 0;
bool g_waiting = false;
}  // namespace

void ShowForm2Controls(Form2Role role)
{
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

Form2RoleHandlers::Form2RoleHandlers() : m_own(SecondForm().handlers()) {}

Form2RoleHandlers::~Form2RoleHandlers()
{
    restore();
}

Handlers& Form2RoleHandlers::role()
{
    return SecondForm().handlers();
}

const Handlers& Form2RoleHandlers::restore()
{
    SecondForm().handlers() = m_own;
    return m_own;
}

void HitForm2Key()
{
    ++g_hits;
}

long Form2KeysHit()
{
    return g_hits;
}

bool WaitForForm2Key(const std::function<bool()>& alsoDone)
{
    const long before = g_hits;
    ++g_waits;
    g_waiting = true;
    Form2& f2 = SecondForm();
    WaitUntil([&] { return g_hits != before || !f2.isVisible() || (alsoDone && alsoDone()); });
    g_waiting = false;
    return g_hits != before;
}

bool Form2WaitsForKey()
{
    return g_waiting;
}

long Form2KeyWaits()
{
    return g_waits;
}

}  // namespace klunk
