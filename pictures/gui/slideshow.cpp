#include "pictures/gui/slideshow.h"

#include "animation/gui/movpic.h"
#include "pictures/gui/form2_events.h"
#include "pictures/slideshow_rules.h"
#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/home_files.h"
#include "platform/local_path.h"
#include "platform/services.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/intro_screen.h"
#include "stage/gui/second_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

namespace klunk {

namespace {
struct SlideResource {
    const char* resource;
    const char* fileName;
};
// Written in this order on first use.
constexpr std::array<SlideResource, 5> kSlides{{
    {"fibear3", "fibear3.bmp"},
    {"ralphbb3", "ralphbb3.bmp"},
    {"squish", "squish.bmp"},
    {"brumb", "brumb.bmp"},
    {"brumbtoo", "brumbtoo.bmp"},
}};

QString HomeFolder()
{
    return FromLocalPath(G().HomePath);
}

QString PictureFolder()
{
    return HomeFolder() + "fenbears";
}

QImage RestingBear()
{
    return LoadBitmap("brumb", QSize(83, 100));
}

bool WriteBitmap(const QImage& picture, const QString& file)
{
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && picture.save(&out, "BMP") && out.commit();
}

// Makes the picture folder and writes the five pictures into it. A failure is reported and undone (only what
// this call made), so the next click asks again instead of showing a half-made show.
bool MakePictureFolder()
{
    const QString folder = PictureFolder();
    if (!QDir().mkdir(folder)) {
        Ask("KLUNK could not create the folder " + QDir::toNativeSeparators(folder) + ".", Buttons::Ok,
            Icon::Exclamation);
        return false;
    }
    QStringList written;
    for (const SlideResource& slide : kSlides) {
        const QString file = QDir(folder).filePath(slide.fileName);
        // The picture as stored, not as drawn on a window: the 256-colour ones stay 256-colour.
        if (!WriteBitmap(LoadBitmap(slide.resource), file)) {
            for (const QString& done : written)
                QFile::remove(done);
            QDir().rmdir(folder);
            Ask("KLUNK could not write the picture " + QDir::toNativeSeparators(file) + ".", Buttons::Ok,
                Icon::Exclamation);
            return false;
        }
        written << file;
    }
    Ask("Press ok to proceed\rSlideshow is created!");
    return true;
}

void BackToMainWindow()
{
    SecondForm().hide();
    MainForm().showCovering();
}

// The backdrop with a line in its middle, and no viewer: there is no slide to show.
void ShowNoSlide(const QString& line)
{
    ThirdForm().hide();
    Form2& f2 = SecondForm();
    Canvas& c = f2.canvas();
    const QFont saved = c.font();
    c.setFont(SansSerifFont(12));
    const int w = c.textWidth(line);
    const int h = c.textHeight();
    const int x = (f2.width() - w) / 2;
    const int y = (f2.height() - h) / 2;
    // A black band keeps the line readable over the logo.
    c.filledRectangle(x - 8, y - 4, x + w + 8, y + h + 4, colours::Black);
    c.drawText(x, y, line, colours::Yellow);
    c.setFont(saved);
    f2.refresh();
}
}  // namespace

void TileLogo()
{
    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    Canvas& c = f2.canvas();
    c.resize(std::max(c.width(), f2.width()), std::max(c.height(), f2.height()));
    // The border between tiles comes out black, not as whatever the window showed before.
    c.clear();
    const QSize pitch = f3.picture1OuterSize();
    const Canvas& logo = f3.Picture1->canvas();
    for (int y = 0; y < f2.height(); y += pitch.height())
        for (int x = 0; x < f2.width(); x += pitch.width())
            c.copyFrom(logo.image(), x, y, logo.width(), logo.height(), 0, 0, logo.width(), logo.height(),
                       CopyOp::Copy);
    f2.refresh();
}

void StartSlideshow()
{
    BlinkBear();
    Form1& f = MainForm();
    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    if (!f2.loaded)
        Form2Load();

    QDir::setCurrent(HomeFolder());
    // Nothing of an earlier role (the browser's lists, a listing) may stand behind the questions below.
    BeginForm2Role(Form2Role::Slideshow);
    Canvas& c = f2.canvas();
    c.resize(std::max(c.width(), f2.width()), std::max(c.height(), f2.height()));
    c.clear();
    f2.refresh();
    f2.setWindowTitle(QStringLiteral("KLUNK: slideshow"));
    f2.showCovering();
    f.hide();

    if (!QFileInfo::exists(PictureFolder())) {
        // Without the folder there is nothing to show: No goes back to the main window.
        if (Ask("Do you wish to create a slideshow?", Buttons::YesNo, Icon::Question, Answer::Yes) != Answer::Yes ||
            !MakePictureFolder()) {
            BackToMainWindow();
            return;
        }
    }
    if (!QDir::setCurrent(PictureFolder())) {
        // "fenbears" is there but is no folder we can enter (a file of that name, say).
        Ask("KLUNK cannot open the picture folder " + QDir::toNativeSeparators(PictureFolder()) + ".", Buttons::Ok,
            Icon::Exclamation);
        BackToMainWindow();
        return;
    }

    f3.setPicture1(LoadBitmap("orbilogo", QSize(150, 150)));
    TileLogo();

    f2.File1->setPath(PictureFolder());
    f2.File1->setPattern("*.bmp");

    // The first show opens with the bear, a later one with the slide the last one ended on.
    if (f3.slide.isBlank())
        f3.slide.setPicture(RestingBear());

    if (f.Sndon->isChecked())
        PlaySound(HomeFolder() + "teddy2.wav", true);

    f.hide();
    f2.showCovering();
    if (f2.File1->count() == 0) {
        ShowNoSlide("The picture folder " + QDir::toNativeSeparators(PictureFolder()) + " is empty.");
    } else {
        f3.showCovering();
        FitAndDraw();
    }
    f3.Timer1->start();
}

void NextSlide()
{
    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    const QStringList names = f2.File1->names();
    if (names.isEmpty()) {
        ShowNoSlide("The picture folder " + QDir::toNativeSeparators(PictureFolder()) + " is empty.");
        return;
    }
    // A name that is not a readable bitmap is passed over; after a whole round of them there is nothing to show.
    for (int tries = 0; tries < names.size(); ++tries) {
        const SlideStep step = PlanNextSlide(f3.SlideIndex, int(names.size()));
        f3.Picture1->hide();
        // After the last name the first is named without its folder: the picture folder is the current one.
        const QString file = step.wrapped ? names[step.position] : QDir(PictureFolder()).filePath(names[step.position]);
        f3.SlideIndex = step.nextSlideIndex;
        const QImage slide = ReadPictureFile(file);
        if (slide.isNull())
            continue;
        f3.slide.setPicture(slide);
        if (!f3.isVisible()) {
            f3.showCovering();
        }
        FitAndDraw();
        return;
    }
    ShowNoSlide("None of the pictures in " + QDir::toNativeSeparators(PictureFolder()) + " can be read.");
}

void FitAndDraw()
{
    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    const Canvas& buffer = f3.slide;
    const ViewerPlace place = FitSlide(buffer.width(), buffer.height(), f2.width(), f2.height());
    // The viewer covers the screen like every window (a window manager places no smaller one where we
    // want it): around the slide it shows the backdrop it stands in front of.
    f3.maximise();
    Canvas& backdrop = f3.canvas();
    backdrop.resize(std::max(backdrop.width(), f3.width()), std::max(backdrop.height(), f3.height()));
    backdrop.copyFrom(f2.canvas().image(), 0, 0, f2.width(), f2.height(), 0, 0, f2.width(), f2.height(), CopyOp::Copy);
    f3.refresh();
    f3.placePicture1(place.left, place.top, place.width, place.height);

    // Nearest-neighbour: rows and columns that do not fit are dropped, nothing is blended.
    Canvas& c = f3.Picture1->canvas();
    c.resize(f3.Picture1->width(), f3.Picture1->height());
    c.clear();
    c.copyFrom(buffer.image(), 0, 0, f3.Picture1->width(), f3.Picture1->height(), 0, 0, buffer.width(), buffer.height(),
               CopyOp::Copy);
    f3.Picture1->refresh();
    f3.Picture1->show();
}

void LeaveSlideshow()
{
    PlaySound("ding.wav");  // bare name: from the current folder; ends the tune
    Form1& f = MainForm();
    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    const QString home = FromLocalPath(G().HomePath);
    f2.Drive1->setDrive(home);
    f2.Dir1->setPath(home);
    f.showCovering();
    f2.hide();
    f3.hide();
    f3.Timer1->stop();
    f.Picture2->move(f.Picture1->x() + 252, f.Picture1->y() + 152);
    f.Picture2->show();
    f.Text2->setText("Waiting Beary Patiently");
}

void WireSlideshow()
{
    Form3& f3 = ThirdForm();
    f3.Picture1->handlers().click = LeaveSlideshow;
    // Its backdrop is the second window's, and answers as that does.
    f3.handlers().click = Form2Click;
    f3.handlers().key = Form2KeyPress;
    QObject::connect(f3.Timer1, &QTimer::timeout, f3.Timer1, [] {
        // A tick that finds a handler waiting is let go; the next one comes 20 seconds later.
        if (!HandlerWaiting())
            NextSlide();
    });
    MainForm().AniPushButton3->clicked = [] {
        if (!HandlerWaiting())
            StartSlideshow();
    };
}

}  // namespace klunk
