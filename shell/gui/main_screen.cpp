#include "shell/gui/main_screen.h"

#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace klunk {

void ShowControls()
{
    Form1& f = MainForm();
    for (QWidget* w : std::initializer_list<QWidget*>{f.AniPushButton1, f.AniPushButton2, f.AniPushButton3, f.Picture4})
        w->show();
    for (CanvasWidget* b : f.pictureButtons())
        b->show();
    f.SoundGroup->show();
    f.Label1->show();
    f.off->setChecked(true);  // every run starts with sound off
    f.Sndon->show();
    f.off->show();
}

void PaintBackground()
{
    Form1& f = MainForm();
    f.maximise();
    f.hide();
    Canvas& c = f.canvas();
    c.resize(f.width(), f.height());
    // The bands cover every pixel: from a clear surface, the canvas holds one row of them rather than a
    // screenful. Only the text position is kept.
    const double textX = c.currentX(), textY = c.currentY();
    c.clear();
    c.setCurrentPos(textX, textY);
    const int width = f.width();
    const int height = f.height();
    const int bandWidth = width / 65;
    for (int i = 64; i >= 0; --i) {
        // int(240 / 64) = 3: the red step is 3, not 3.75.
        const uint32_t colour = uint32_t(i * (240 / 64) + 256 * i * (64 / 64) + 65536 * i * (0 / 64));
        c.setForeColor(colour);
        c.setFillColor(colour);
        // Each rectangle would reach the right edge, only for the next to cover all but its own
        // band: fill just that band (and the rest, black, last). The result is the same.
        const int left = bandWidth * (64 - i);
        if (i == 0)
            c.filledRectangle(left, height, width, 0, colour);
        else if (bandWidth > 0)
            c.filledRectangle(left, height, left + bandWidth - 1, 0, colour);
    }
    f.refresh();
}

void WakeUp()
{
    Form1& f = MainForm();
    Form2& f2 = SecondForm();
    for (TextBox* t : {f.Text2, f.Text1})
        t->setColours(colours::Highlight, colours::OrangeRed);
    f.Text1->resize(f.Text2->size());
    f.Text1->show();
    f.Text2->show();
    f2.Text1->show();

    Canvas& panel = f.Picture1->canvas();
    const QPoint origin = f.Picture1->mapTo(&f, QPoint(0, 0));  // in the window's canvas
    const int innerWidth = 400;
    const int innerHeight = 300;
    // A screen shows one frame per 1/60 s: the line repaints at that pace rather than at every
    // new figure. Its large letters cost more to draw than all the rest of the wake-up.
    constexpr int kFrameMilliseconds = 16;
    QElapsedTimer sinceFrame;
    for (int y = 0; y <= innerHeight; ++y) {
        for (int x = 0; x <= innerWidth; ++x) {
            // One bound, 265, for both axes; what lies inside the outline is painted over later.
            if ((x < 30 || x > 265) && (y < 30 || y > 265))
                panel.setPoint(x, y, f.canvas().point(origin.x() + x, origin.y() + y));
        }
        const int percent = 100 * y / innerHeight;
        const QString progress = QString("Waking The Klunk! %1%").arg(percent);
        const bool frameDue = !sinceFrame.isValid() || sinceFrame.hasExpired(kFrameMilliseconds);
        if (frameDue)
            sinceFrame.start();
        f2.Text1->setUpdatesEnabled(frameDue);
        f2.Text1->resize(QFontMetrics(f2.Text1->font()).horizontalAdvance(progress) + 4, f2.Text1->height());
        f2.Text1->setText(progress);
        Yield();
    }
    f2.Text1->setUpdatesEnabled(true);
    f2.Text1->hide();

    f.Text1->resize(300, f.Text1->height());
    f.Text2->resize(300, f.Text2->height());
    f.Text2->move(300, 400);
    f.Text1->move(300, 400 + f.Text2->height());
}

void DrawTitlePanel()
{
    Form1& f = MainForm();
    Canvas& c = f.Picture1->canvas();
    c.setFilled(true);
    // Two nested counts: rows 30 and 269, columns 30 and 369; black after each circle.
    for (int y = 30; y <= 270; y += 239) {
        c.setForeColor(colours::Highlight);
        for (int x = 30; x <= 370; x += 339) {
            c.setFillColor(colours::OrangeRed);
            c.circle(x, y, 30);
            c.setForeColor(colours::Black);
        }
    }
    c.line(0, 30, 0, 267, colours::Highlight);
    c.line(30, 0, 369, 0, colours::Highlight);
    c.line(30, 299, 369, 299, colours::Black);
    c.line(399, 30, 399, 269, colours::Black);
    c.filledRectangle(30, 1, 365, 298, colours::OrangeRed);
    c.filledRectangle(1, 30, 398, 269, colours::OrangeRed);

    f.Picture2->move(f.Picture1->x() + 252, f.Picture1->y() + 152);
    c.setForeColor(colours::Black);
    c.setFillColor(colours::Black);
    f.Picture1->show();
    f.Picture2->show();
    f.Picture1->refresh();
}

void DrawTitleText()
{
    Form1& f = MainForm();
    Canvas& c = f.Picture1->canvas();
    struct Step {
        double size;
        uint32_t colour;
        int x, y;
        const char* text;
    };
    const Step steps[] = {
        {62, c.foreColor(), 50, 25, "Klunk"},        {62, colours::Highlight, 52, 27, "Klunk"},
        {30, colours::Black, 50, 110, "Software"},   {30, colours::Highlight, 51, 111, "Software"},
        {12, colours::Byline, 71, 181, "By Brumbo"}, {22, colours::Orange, 26, 261, "The Klunk's Budget Program"},
    };
    // The design face was narrower than ours: narrow the stand-in just enough for the subtitle
    // to fit the panel, and narrow every title text alike.
    QFont font = c.font();
    font.setPointSizeF(22);
    const int subtitleWidth = QFontMetrics(font).horizontalAdvance(QString::fromLatin1(steps[5].text));
    const int room = 400 - steps[5].x - 6;
    if (subtitleWidth > room)
        font.setStretch(std::max(50, 100 * room / subtitleWidth));
    c.setFont(font);
    for (const Step& s : steps) {
        c.setFontPointSize(s.size);
        c.setForeColor(s.colour);
        c.drawText(s.x, s.y, QString::fromLatin1(s.text), s.colour);
    }
    f.Picture1->refresh();
}

void EnableControls()
{
    Form1& f = MainForm();
    for (AniPushButton* b : {f.AniPushButton1, f.AniPushButton2, f.AniPushButton3})
        b->setEnabled(true);
    for (CanvasWidget* b : f.pictureButtons())
        b->setEnabled(true);
}

}  // namespace klunk
