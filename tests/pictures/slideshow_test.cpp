// The slideshow: the picture folder made on first use with exactly the five pictures, no question once it
// exists, the logo backdrop, slides fitted and stretched onto the viewer, the wrap after the last slide, the slide
// index kept from one show to the next, the tune only with the switch on, and both ways out.

#include "pictures/slideshow_rules.h"
#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "platform/home_files.h"
#include "tests/pictures/pictures_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QtEndian>

namespace klunk::test {
namespace {

class SlideshowTest : public PicturesFixture {
protected:
    QString pictureFolder() const { return inHome("fenbears"); }
    // mkdir fails on a folder that already exists, so a test can call this once, and not after a
    // show has made the folder itself.
    void makePictureFolder() { ASSERT_TRUE(QDir(homeFolder()).mkdir("fenbears")); }
    // Three slides of different colours and shapes, listed a, b, c.
    void writeThreeSlides()
    {
        makePictureFolder();
        writeBitmap(pictureFolder() + "/a.bmp", QSize(40, 30), Qt::red);
        // The capital B checks the sorting: by character code it would come before "a.bmp", but
        // the list is expected to ignore case and keep it second.
        writeBitmap(pictureFolder() + "/B.bmp", QSize(30, 40), Qt::green);
        writeBitmap(pictureFolder() + "/c.bmp", QSize(50, 50), Qt::blue);
    }
    // The colour in the middle of the viewer's picture.
    static uint32_t viewerColour()
    {
        // These slides have one colour throughout, so a single pixel tells which slide is up,
        // whatever its shape or scale.
        CanvasWidget* p = ThirdForm().Picture1;
        return p->canvas().point(p->width() / 2, p->height() / 2);
    }
};

// Answers as scripted, noting which windows were up when each question came.
class WatchingMessages : public ScriptedMessages {
public:
    Answer ask(const MessageRequest& request) override
    {
        // Noted before the scripted answer is given, because the caller may show or hide windows
        // as soon as it has the answer. The entries run parallel to asked, so index 0 in each
        // belongs to the first question.
        secondShown.push_back(SecondForm().isVisible());
        mainShown.push_back(MainForm().isVisible());
        return ScriptedMessages::ask(request);
    }
    std::vector<bool> secondShown;
    std::vector<bool> mainShown;
};

// What a written file's header must say; bits is the colour depth per pixel.
struct WrittenBitmap {
    const char* name;
    int width;
    int height;
    int bits;
};

TEST_F(SlideshowTest, FirstUseAsksThenWritesExactlyTheFivePictures)
{
    WatchingMessages messages;
    // Yes accepts the slideshow, Ok closes the message that reports it created.
    messages.answers = {Answer::Yes, Answer::Ok};
    Services().messages = &messages;
    MainForm().showCovering();

    StartSlideshow();

    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(messages.asked[0].text, "Do you wish to create a slideshow?");
    EXPECT_EQ(messages.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(messages.asked[0].icon, Icon::Question);
    EXPECT_TRUE(messages.secondShown[0]) << "asked over the second window";
    EXPECT_FALSE(messages.mainShown[0]) << "with the main window hidden";
    EXPECT_EQ(messages.asked[1].text, "Press ok to proceed\rSlideshow is created!");
    EXPECT_EQ(messages.asked[1].buttons, Buttons::Ok);
    EXPECT_EQ(messages.asked[1].icon, Icon::None);

    const WrittenBitmap expected[] = {{"brumb.bmp", 83, 100, 24},
                                      {"brumbtoo.bmp", 83, 100, 24},
                                      {"fibear3.bmp", 460, 346, 8},
                                      {"ralphbb3.bmp", 484, 325, 8},
                                      {"squish.bmp", 404, 404, 8}};
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // break the count of five.
    const QStringList files = QDir(pictureFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(files.size(), 5) << files.join(", ").toStdString();
    for (const WrittenBitmap& w : expected) {
        QFile file(pictureFolder() + "/" + w.name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << w.name;
        const QByteArray bytes = file.readAll();
        // A bitmap's 14-byte file header and 40-byte info header make 54 bytes. A shorter file
        // ends the test here, before the fixed offsets below are read.
        ASSERT_GE(bytes.size(), 54) << w.name;
        EXPECT_EQ(bytes.left(2), QByteArray("BM")) << w.name;
        // The header stores its numbers low byte first: width at offset 18, height at 22 and bits
        // per pixel at 28. Reading them with explicit byte order keeps the check independent of
        // the machine.
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), w.width) << w.name;
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), w.height) << w.name;
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), w.bits) << w.name;
        // Dropping the four characters of ".bmp" gives the resource name, so "brumb.bmp" is
        // compared with "brumb".
        const QString resource = QString(w.name).chopped(4);
        // Both sides are brought to one pixel format, so an 8-bit picture with a palette and a
        // 24-bit one are compared by the colours they show and not by how they store them.
        EXPECT_EQ(QImage(file.fileName()).convertToFormat(QImage::Format_RGB32),
                  LoadBitmap(resource).convertToFormat(QImage::Format_RGB32))
            << w.name;
    }

    // The show begins with the bear stretched onto the viewer.
    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    EXPECT_TRUE(f3.isVisible());
    // The window behind goes once the viewer has drawn.
    const QDeadlineTimer settled(3000);
    // The windows are hidden from the event loop, after StartSlideshow has returned, so events
    // must be run here. The deadline of three seconds turns a window that never goes into a failed
    // expectation instead of a hang.
    while ((f2.isVisible() || MainForm().isVisible()) && !settled.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(f2.isVisible()) << "the backdrop window stands behind the viewer, off the screen";
    EXPECT_FALSE(MainForm().isVisible());
    EXPECT_TRUE(f3.Timer1->isActive());
    EXPECT_EQ(f3.Timer1->interval(), 20000);
    // The bear is higher than wide, so it takes the full height: on a 640 by 480 screen 83 by 100
    // becomes 398 by 480, placed 121 from the left.
    const ViewerPlace place = FitSlide(83, 100, f2.width(), f2.height());
    EXPECT_EQ(f3.geometry(), f2.geometry()) << "the viewer covers the screen";
    EXPECT_EQ(f3.Picture1Border->geometry(), QRect(place.left, place.top, place.width, place.height));
    const QImage bear = LoadBitmap("brumb").convertToFormat(QImage::Format_RGB32);
    // Stretching without blending leaves the top left pixel's colour as it was, so this corner can
    // be compared without knowing the scale.
    EXPECT_EQ(f3.Picture1->canvas().point(0, 0), FromQRgb(bear.pixel(0, 0)));
    EXPECT_EQ(f2.File1->names(),
              (QStringList{"brumb.bmp", "brumbtoo.bmp", "fibear3.bmp", "ralphbb3.bmp", "squish.bmp"}));
    EXPECT_EQ(QDir::currentPath(), pictureFolder());
    // Services() holds a plain pointer, so the fixture's own service goes back in before the local
    // one leaves scope.
    Services().messages = &services.messages;
}

TEST_F(SlideshowTest, NoToTheQuestionGoesBackToTheMainWindow)
{
    services.messages.answers = {Answer::No};
    MainForm().showCovering();

    StartSlideshow();

    EXPECT_EQ(services.messages.asked.size(), 1u);
    // Declining must leave no folder behind: an existing folder, even an empty one, would suppress
    // the question next time.
    EXPECT_FALSE(QFileInfo::exists(pictureFolder()));
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_FALSE(ThirdForm().isVisible());
    EXPECT_FALSE(ThirdForm().Timer1->isActive());
}

TEST_F(SlideshowTest, FolderThatCannotBeMadeIsReportedNotCelebrated)
{
    writeFile(inHome("plain"));
    // A folder cannot be made beneath a plain file, so this fails whatever rights the user running
    // the test has.
    G().HomePath = QFile::encodeName(inHome("plain") + "/").toStdString();  // a file where the home folder should be
    services.messages.answers = {Answer::Yes};

    StartSlideshow();

    ASSERT_EQ(services.messages.asked.size(), 2u);
    EXPECT_TRUE(services.messages.asked[1].text.contains("could not create"));
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_FALSE(ThirdForm().Timer1->isActive());
}

TEST_F(SlideshowTest, NoQuestionWhenThePictureFolderExistsEvenEmpty)
{
    makePictureFolder();
    // A file that is no picture shows two things at once: the folder's existence alone settles the
    // question, and the slide list filters by name, so its count stays 0.
    writeFile(pictureFolder() + "/readme.txt");

    StartSlideshow();

    EXPECT_TRUE(services.messages.asked.empty());
    EXPECT_EQ(QDir(pictureFolder()).entryList(QDir::Files), QStringList{"readme.txt"}) << "nothing written";
    EXPECT_EQ(SecondForm().File1->count(), 0);
    EXPECT_TRUE(SecondForm().isVisible());
    EXPECT_FALSE(ThirdForm().isVisible()) << "no viewer over an empty folder";
    // The line in the middle of the backdrop says so (yellow on a black band).
    Form2& f2 = SecondForm();
    // The line's exact place depends on the font, so a band of 40 pixels around half the height is
    // searched, column by column, until the first yellow pixel turns up.
    bool yellow = false;
    for (int x = 0; x < f2.width() && !yellow; ++x)
        for (int y = f2.height() / 2 - 20; y < f2.height() / 2 + 20 && !yellow; ++y)
            yellow = f2.canvas().point(x, y) == colours::Yellow;
    EXPECT_TRUE(yellow);
}

TEST_F(SlideshowTest, FileNamedLikeThePictureFolderIsReported)
{
    writeFile(pictureFolder());

    StartSlideshow();

    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.contains("fenbears"));
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_FALSE(SecondForm().isVisible());
}

// What an earlier browser visit left on the window must not stand behind the message.
TEST_F(SlideshowTest, FileNamedLikeThePictureFolderIsReportedOnAClearedWindow)
{
    OpenFileBrowser();
    Form2& f2 = SecondForm();
    // The rectangle takes in the point (10, 10), which the watching service probes when the
    // message comes.
    f2.canvas().filledRectangle(0, 0, 40, 40, colours::Yellow);
    writeFile(pictureFolder());

    struct Watching : MessageService {
        Form2* f2 = nullptr;
        // Both flags start at the failing value, so the test also fails if no message is ever
        // asked.
        bool listsShown = true;
        bool drawingLeft = true;
        Answer ask(const MessageRequest&) override
        {
            // Looked at while the message is up: once StartSlideshow has returned the window is
            // hidden, and the state behind the message can no longer be seen.
            listsShown = f2->Dir1->isVisible() || f2->Drive1->isVisible() || f2->File1->isVisible();
            drawingLeft = f2->canvas().point(10, 10) != colours::Black;
            return Answer::Ok;
        }
    } watching;
    watching.f2 = &f2;
    MessageService* const scripted = Services().messages;
    Services().messages = &watching;
    StartSlideshow();
    Services().messages = scripted;

    EXPECT_FALSE(watching.listsShown);
    EXPECT_FALSE(watching.drawingLeft);
    EXPECT_TRUE(MainForm().isVisible());
}

TEST_F(SlideshowTest, BackdropIsPaperedWithTheLogoAtItsOuterSize)
{
    writeThreeSlides();
    StartSlideshow();

    Form2& f2 = SecondForm();
    const QImage logo = LoadBitmap("orbilogo").convertToFormat(QImage::Format_RGB32);
    // One tile every outer size of the picture box holding the logo: its border counts.
    const QSize pitch = logo.size() + QSize(4, 4);
    EXPECT_FALSE(f2.File1->isVisible());
    EXPECT_FALSE(f2.Dir1->isVisible());
    EXPECT_FALSE(f2.Drive1->isVisible());
    // The probes must lie inside the logo, since they are read from it directly. They take in its
    // first pixel and one well down and across, so a shifted or scaled tile shows up.
    const QPoint probes[] = {{0, 0}, {17, 90}, {149, 149}};
    for (const QPoint& p : probes) {
        const uint32_t want = FromQRgb(logo.pixel(p));
        EXPECT_EQ(f2.canvas().point(p.x(), p.y()), want);
        EXPECT_EQ(f2.canvas().point(p.x() + pitch.width(), p.y()), want) << "next tile across";
        EXPECT_EQ(f2.canvas().point(p.x() + 2 * pitch.width(), p.y() + pitch.height()), want) << "further on";
    }
    // The last, cut-off tiles reach the far corner.
    const int x = f2.width() - 1;
    const int y = f2.height() - 1;
    // The remainder is the place within the last tile. With a logo 150 wide and high the pitch is
    // 154, so on a 640 by 480 window the corner (639, 479) falls on (23, 17) of the logo. A
    // remainder past the logo's edge falls in the gap between tiles, which is black.
    const int tx = x % pitch.width();
    const int ty = y % pitch.height();
    const uint32_t corner = (tx < logo.width() && ty < logo.height()) ? FromQRgb(logo.pixel(tx, ty)) : colours::Black;
    EXPECT_EQ(f2.canvas().point(x, y), corner);
}

TEST_F(SlideshowTest, TicksGoThroughTheListAndWrapToTheFirst)
{
    writeThreeSlides();
    StartSlideshow();
    Form3& f3 = ThirdForm();
    ASSERT_EQ(SecondForm().File1->names(), (QStringList{"a.bmp", "B.bmp", "c.bmp"}));

    const uint32_t red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), blue = Rgb(0, 0, 255);
    const uint32_t expected[] = {red, green, blue, red, green};
    // SlideIndex names the slide to show next, so it is one past the position just shown. After c
    // it is 3, the length of the list; the next tick wraps, shows position 0 and leaves 1.
    const int indexes[] = {1, 2, 3, 1, 2};
    for (int tick = 0; tick < 5; ++tick) {
        // Called directly instead of waiting for the timer, whose interval of 20 seconds would
        // make the test slow. Starting the show shows the bear and uses up no slide, so the first
        // tick shows a.
        NextSlide();
        EXPECT_EQ(viewerColour(), expected[tick]) << "tick " << tick;
        EXPECT_EQ(f3.SlideIndex, indexes[tick]) << "tick " << tick;
        EXPECT_TRUE(f3.Picture1->isVisible());
    }
    // The last tick showed B, which is 30 by 40. The buffer keeps the picture's own size, and the
    // stretching happens on the way to the viewer.
    EXPECT_EQ(QSize(f3.slide.width(), f3.slide.height()), QSize(30, 40)) << "the buffer takes each picture's size";
    // The slides go through the viewer's own buffer: the main window's bear box holds the bear all along.
    EXPECT_EQ(MainForm().Picture2->size(), QSize(83, 100));
    EXPECT_EQ(MainForm().Picture2->canvas().logicalImage(), LoadBitmap("brumb").convertToFormat(QImage::Format_RGB32));
}

TEST_F(SlideshowTest, SecondShowGoesOnFromTheSlideAfterTheLastShown)
{
    writeThreeSlides();
    StartSlideshow();
    NextSlide();
    NextSlide();  // B, green
    LeaveSlideshow();
    EXPECT_EQ(ThirdForm().SlideIndex, 2);

    // With the index at 2, the last slide shown is the one at position 1, B. Opening shows it
    // again without moving the index, so the tick that follows goes on to c and does not skip it.
    StartSlideshow();

    EXPECT_EQ(ThirdForm().SlideIndex, 2) << "kept across shows";
    EXPECT_EQ(viewerColour(), Rgb(0, 255, 0)) << "opens with the last slide shown";
    NextSlide();
    EXPECT_EQ(viewerColour(), Rgb(0, 0, 255));
}

TEST_F(SlideshowTest, PictureThatCannotBeReadIsPassedOver)
{
    makePictureFolder();
    writeBitmap(pictureFolder() + "/a.bmp", QSize(20, 20), Qt::red);
    writeFile(pictureFolder() + "/b.bmp", "not a bitmap at all");
    // A whole picture with more after it than the picture cap: not read at all, however it would decode.
    writeBitmap(pictureFolder() + "/b2.bmp", QSize(20, 20), Qt::green);
    // Growing the file leaves its header and pixels intact, so it would still decode. One byte
    // above the cap means that the size alone decides.
    QFile::resize(pictureFolder() + "/b2.bmp", qint64(kMaxPictureFileSize) + 1);
    writeBitmap(pictureFolder() + "/c.bmp", QSize(20, 20), Qt::blue);
    StartSlideshow();

    NextSlide();
    EXPECT_EQ(viewerColour(), Rgb(255, 0, 0));
    NextSlide();
    EXPECT_EQ(viewerColour(), Rgb(0, 0, 255));
    // The list is a, b, b2, c. One tick passes over positions 1 and 2 and shows position 3, which
    // leaves the index at 4, the length of the list; the next tick therefore wraps to a.
    EXPECT_EQ(ThirdForm().SlideIndex, 4);
    NextSlide();
    EXPECT_EQ(viewerColour(), Rgb(255, 0, 0));
}

TEST_F(SlideshowTest, NoReadablePictureLeavesTheBackdropWithALine)
{
    makePictureFolder();
    writeFile(pictureFolder() + "/a.bmp", "junk");
    writeFile(pictureFolder() + "/b.bmp", "");
    StartSlideshow();
    ASSERT_TRUE(ThirdForm().isVisible()) << "the show opens with the bear";

    // A single tick has to try the whole list and then give up. If it went on looking for a
    // readable picture, it would go round for ever and this call would not return.
    NextSlide();

    EXPECT_FALSE(ThirdForm().isVisible());
    EXPECT_TRUE(SecondForm().isVisible());
    // The show is not over: the viewer is hidden but the timer keeps running.
    EXPECT_TRUE(ThirdForm().Timer1->isActive());
}

TEST_F(SlideshowTest, WideSlideFillsTheWidthAndStretchesWithoutBlending)
{
    makePictureFolder();
    // Stripes one pixel wide: a smoothing stretch would mix them into new colours.
    QImage stripes(500, 400, QImage::Format_RGB32);
    // Even columns are dark blue and odd ones yellow, so neighbouring columns always differ and
    // any mixing across them gives a third colour.
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, (x % 2) ? qRgb(255, 255, 0) : qRgb(0, 0, 128));
    // Bitmaps are stored without loss, so the two colours come back exactly.
    ASSERT_TRUE(stripes.save(pictureFolder() + "/wide.bmp", "BMP"));
    StartSlideshow();
    NextSlide();

    Form2& f2 = SecondForm();
    Form3& f3 = ThirdForm();
    // 500 by 400 is 1.25 times as wide as high, so on a 640 by 480 screen the viewer is 640 by 512
    // and starts at -16.
    const ViewerPlace place = FitSlide(500, 400, f2.width(), f2.height());
    EXPECT_EQ(place.width, f2.width());
    EXPECT_EQ(f3.geometry(), f2.geometry()) << "the viewer covers the screen";
    EXPECT_EQ(f3.Picture1Border->geometry(), QRect(place.left, place.top, place.width, place.height));
    // The border takes two pixels on each side, four off both width and height.
    EXPECT_EQ(f3.Picture1->size(), QSize(place.width - 4, place.height - 4)) << "inside its border";
    QSet<uint32_t> seen;
    const Canvas& c = f3.Picture1->canvas();
    // The stripes run from top to bottom, so every seventh row is enough, but each column in it is
    // looked at because blending would show between columns.
    for (int y = 0; y < f3.Picture1->height(); y += 7)
        for (int x = 0; x < f3.Picture1->width(); ++x)
            seen.insert(c.point(x, y));
    EXPECT_EQ(seen, (QSet<uint32_t>{Rgb(255, 255, 0), Rgb(0, 0, 128)}));
}

struct MusicCase {
    const char* label;
    bool soundOn;
};

// SlideshowTest already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SlideshowMusicTest : public SlideshowTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SlideshowMusicTest, TuneOnlyWithTheSwitchOnAndDingOnLeaving)
{
    writeThreeSlides();
    // Both buttons are set outright, so neither case depends on how the form starts.
    MainForm().Sndon->setChecked(GetParam().soundOn);
    MainForm().off->setChecked(!GetParam().soundOn);

    StartSlideshow();

    if (GetParam().soundOn) {
        ASSERT_EQ(services.sound.played.size(), 1u);
        EXPECT_EQ(services.sound.played[0].file, inHome("teddy2.wav"));
        EXPECT_TRUE(services.sound.played[0].looped);
    } else {
        EXPECT_TRUE(services.sound.played.empty());
    }
    // What the start played is dropped, so the single entry expected below can come from nothing
    // but leaving.
    services.sound.played.clear();
    Click(ThirdForm().Picture1, QPoint(5, 5));
    ASSERT_EQ(services.sound.played.size(), 1u);
    // The ding is expected in both cases: the switch governs the tune, not this sound.
    EXPECT_EQ(services.sound.played[0].file, "ding.wav");
    EXPECT_FALSE(services.sound.played[0].looped);
}

INSTANTIATE_TEST_SUITE_P(Switch, SlideshowMusicTest, ::testing::Values(MusicCase{"on", true}, MusicCase{"off", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SlideshowTest, ClickOnThePictureGoesBackWithTheListsAtHome)
{
    writeThreeSlides();
    StartSlideshow();
    NextSlide();
    Form1& f = MainForm();
    // A text that differs from the expected one shows that leaving really sets it, and that it was
    // not there already.
    f.Text2->setText("something else");

    Click(ThirdForm().Picture1, QPoint(5, 5));

    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_FALSE(ThirdForm().isVisible());
    EXPECT_FALSE(ThirdForm().Timer1->isActive());
    EXPECT_EQ(f.Picture2->pos(), f.Picture1->pos() + QPoint(252, 152));
    EXPECT_TRUE(f.Picture2->isVisible());
    EXPECT_EQ(f.Picture2->canvas().logicalImage(), LoadBitmap("brumb").convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(f.Text2->text(), "Waiting Beary Patiently");
    // The lists go back to the home folder although the process's current folder does not, so the
    // two must not be taken for the same thing.
    EXPECT_EQ(SecondForm().Dir1->path(), homeFolder());
    EXPECT_EQ(SecondForm().Drive1->drive(), DriveOf(homeFolder()));
    EXPECT_EQ(QDir::currentPath(), pictureFolder()) << "the picture folder stays the current one";
}

TEST_F(SlideshowTest, ClickOnTheBackdropEndsTheShowToo)
{
    writeThreeSlides();
    StartSlideshow();
    Form1& f = MainForm();
    f.Text2->setText("left as it was");

    // The event is sent straight to the backdrop, so it arrives even while the viewer covers the
    // screen.
    Click(&SecondForm(), QPoint(2, 2));

    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_FALSE(ThirdForm().isVisible());
    EXPECT_FALSE(ThirdForm().Timer1->isActive());
    // Unlike a click on the picture, this way out leaves the main window's text alone.
    EXPECT_EQ(f.Text2->text(), "left as it was");
    EXPECT_EQ(f.Picture2->canvas().logicalImage(), LoadBitmap("brumb").convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace klunk::test
