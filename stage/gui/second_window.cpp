#include "stage/gui/second_window.h"

#include "platform/events.h"
#include "stage/gui/forms.h"

namespace klunk {

namespace {
long g_hits = 0;
long g_waits = 0;
bool g_waiting = false;
}  // namespace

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
