#include "platform/services.h"

#include "platform/events.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace klunk {

ServiceSet& Services()
{
    static ServiceSet set;
    return set;
}

Answer Ask(const QString& text, Buttons buttons, Icon icon, Answer defaultButton, const QString& title)
{
    // A message box waits for the person like a prompt does: the animations stand still under it.
    WaitingHandler waiting;
    return Services().messages->ask(MessageRequest{text, buttons, icon, defaultButton, title});
}

void PlaySound(const QString& file, bool looped)
{
    if (Services().sound)
        Services().sound->play(file, looped);
}

void EndProgram()
{
    if (Services().endProgram)
        Services().endProgram();
    // Nothing is saved and nothing more is asked: close every window and leave.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    std::_Exit(0);
}

}  // namespace klunk
