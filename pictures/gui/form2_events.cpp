#include "pictures/gui/form2_events.h"

#include "platform/bitmaps.h"
#include "platform/services.h"
#include "shell/globals.h"
#include "shell/gui/forms.h"

#include <QKeyEvent>

namespace klunk {

void Form2Click()
{
    PlaySound("ding.wav");  // bare name: looked up in the current folder
    Form1& f = MainForm();
    // The slideshow borrows Picture2 as its slide buffer; the resting bear goes back in.
    f.Picture2->setPicture(LoadBitmap("brumb", QSize(83, 100)));
    // TODO: hide the slideshow viewer Form3 here and stop its Timer1, once the slideshow exists.
    SecondForm().hide();
    f.showCovering();
    f.Picture2->move(f.Picture1->x() + 252, f.Picture1->y() + 152);
    f.Picture2->show();
    G().KeyHit = 1;
}

void Form2KeyPress(QKeyEvent* event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text.front() != QChar(0))
        G().KeyHit = 1;
}

void WireSecondWindow()
{
    Handlers& h = SecondForm().handlers();
    h.click = Form2Click;
    h.key = Form2KeyPress;
}

}  // namespace klunk
