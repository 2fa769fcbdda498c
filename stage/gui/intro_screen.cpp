/*
 * Dresses the second window as the intro screen and swaps it in for the main window.
 * ShowIntroScreen has Form2Load set the colours on first use, scales the text by screen width and
 * places the icon. It then begins the Intro role, which hides the file lists, before it shows the
 * window.
 */
#include "stage/gui/intro_screen.h"

#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/second_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace klunk {

namespace {
QSize ScreenSize()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen the size is 640 × 480, which makes the scale 0.8.
    return s ? s->geometry().size() : QSize(640, 480);
}
}  // namespace

double IntroScale(int screenWidth)
{
    return screenWidth / 800.0;
}

void Form2Load()
{
    Form2& f2 = SecondForm();
    f2.canvas().setBackColor(colours::Black);
    f2.canvas().setForeColor(colours::Orange);
    MainForm().Text2->setText("Waiting Beary Patiently");
    f2.loaded = true;
}

void ShowIntroScreen()
{
    Form2& f2 = SecondForm();
    if (!f2.loaded)
        Form2Load();
    f2.setWindowTitle(QStringLiteral("KLUNK: starting"));
    const QSize screen = ScreenSize();
    f2.maximise();

    const double r = IntroScale(screen.width());
    f2.canvas().setFontPointSize(36 * r);
    QFont lineFont = f2.Text1->font();
    lineFont.setPointSizeF(36 * r);
    f2.Text1->setFont(lineFont);
    // The line keeps its designed height unless the enlarged font would be cut off.
    const int lineHeight = std::max(18, QFontMetrics(lineFont).height());
    f2.Text1->setGeometry(RoundPixel(50 / r), RoundPixel(50 / r), f2.Text1->width(), lineHeight);

    f2.setCursor(Qt::WaitCursor);

    const int w = f2.width();
    const int h = f2.height();
    f2.Image1->setPicture(LoadBitmap("klunkicon", QSize(256, 256)));
    // Both sides come from the width, so the icon is square: a window 1600 wide gets 800 pixels,
    // starting at 400.
    f2.Image1->setGeometry(RoundPixel(w / 4.0), RoundPixel(h / 4.0), RoundPixel(w / 2.0), RoundPixel(w / 2.0));
    f2.Image1->show();

    BeginForm2Role(Form2Role::Intro);

    f2.showCovering();
    MainForm().hide();
}

}  // namespace klunk
