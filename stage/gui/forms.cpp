/*
 * Builds the program's three windows and keeps them until DestroyForms. CreateForms makes the main
 * window at once, while the second and third are made by the first call of SecondForm or
 * ThirdForm, which then runs the wiring callbacks queued for that window. CreateForms has to run
 * before MainForm or SetStatus, since both use the main window without a check. DestroyForms runs
 * the queued teardowns while the windows still stand, then drops the windows, the icon and the
 * wiring, so that a later CreateForms starts afresh.
 */
#include "stage/gui/forms.h"

#include "platform/access.h"
#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "platform/fonts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace klunk {

namespace {
std::unique_ptr<Form1> g_form1;
std::unique_ptr<Form2> g_form2;
std::unique_ptr<Form3> g_form3;
// Both windows show the one icon: made once, gone with the windows.
std::optional<QIcon> g_icon;
std::vector<std::function<void()>> g_teardowns;
std::vector<std::function<void()>> g_secondWiring;
std::vector<std::function<void()>> g_thirdWiring;

// The parent owns the box, so the returned pointer is not deleted by hand. The canvas is given the
// box's size before it is cleared, and the box stays hidden until someone shows it.
CanvasWidget* Picture(QWidget* parent, int x, int y, int w, int h, uint32_t back = 0)
{
    auto* box = new CanvasWidget(parent, back);
    box->setGeometry(x, y, w, h);
    box->canvas().resize(w, h);
    box->canvas().clear();
    box->hide();
    return box;
}

// Loads four numbered pictures: the stem "aniabout" gives aniabout0 to aniabout3, each at the 64 ×
// 32 size of the button that plays them.
std::vector<QImage> Frames(const QString& stem)
{
    std::vector<QImage> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(LoadBitmap(stem + QString::number(i), QSize(64, 32)));
    return frames;
}

// A QPixmap needs the application object, so the first call must come after that is made, and
// DestroyForms has to drop the icon before it goes.
const QIcon& ProgramIcon()
{
    if (!g_icon)
        g_icon = QIcon(QPixmap::fromImage(LoadBitmap("klunkicon", QSize(256, 256))));
    return *g_icon;
}
}  // namespace

// Every control is made hidden, and the picture buttons, the animated buttons and both text boxes
// are disabled too, so the window offers nothing until other code shows and enables them.
Form1::Form1() : Form("KLUNK", colours::MainBackground)
{
    setKeepsWindowWhenHidden(true);
    setWindowIcon(ProgramIcon());
    canvas().setFont(SansSerifFont(8.25, true, true));
    setFont(canvas().font());

    Picture1 = Picture(designArea(), 120, 40, 400, 300);
    Picture1->canvas().setFont(SansSerifFont(8.25));
    Picture2 = Picture(designArea(), 208, 88, 83, 100);
    Picture2->setAutoSize(true);
    Picture2->setPicture(LoadBitmap("brumb", QSize(83, 100)));

    Picture4 = Picture(designArea(), 296, 344, 295, 41);
    Picture4->setAutoSize(true);
    Picture4->setPicture(LoadBitmap("buttonbar", QSize(295, 41)));
    // This array, the two below and kPictureButtonTexts are joined by index: index 3 takes
    // btnexplist, left edge 95 and Picture8. Reordering one alone would give a button another's
    // picture, place or spoken name.
    const char* art[9] = {"btnaddexp", "btnchange", "btnlist",   "btnexplist", "btngraph",
                          "btnnew",    "btnprint",  "btnremove", "btnsave"};
    // Counted from the bar's left edge, not the window's: the last button ends at 255 + 32 = 287
    // of the bar's 295 pixels.
    const int lefts[9] = {0, 31, 63, 95, 127, 159, 191, 223, 255};
    // Addresses of the member pointers, so that the loop can set the members themselves.
    CanvasWidget** buttonSlots[9] = {&Picture5,  &Picture6,  &Picture7,  &Picture8, &Picture9,
                                     &Picture10, &Picture11, &Picture12, &Picture13};
    for (int i = 0; i < 9; ++i) {
        *buttonSlots[i] = Picture(Picture4, lefts[i], 8, 32, 32);
        // Roles before anything a screen reader is told of: what it has seen once it keeps.
        const PictureButtonText& words = kPictureButtonTexts[std::size_t(i)];
        (*buttonSlots[i])->makePressable(words.name, words.description, words.name);
        (*buttonSlots[i])->setPicture(LoadBitmap(art[i], QSize(32, 32)));
        (*buttonSlots[i])->setEnabled(false);
        (*buttonSlots[i])->setCursor(Qt::PointingHandCursor);
    }
    SetAccessibleRole(Picture4, QAccessible::ToolBar);
    Picture4->setAccessibleName(QStringLiteral("Budget buttons"));

    AniPushButton1 = new AniPushButton(designArea(), Frames("aniabout"));
    AniPushButton1->setGeometry(88, 352, 64, 32);
    MakePressable(AniPushButton1, QStringLiteral("About"),
                  QStringLiteral("Shows who made KLUNK for five seconds, then ends the program without saving"),
                  QStringLiteral("About"));
    // The animated buttons are made from left to right, at 88, 152 and 216, because Qt's default
    // Tab order follows the order of making.
    AniPushButton3 = new AniPushButton(designArea(), Frames("anishow"));
    AniPushButton3->setGeometry(152, 352, 64, 32);
    MakePressable(AniPushButton3, QStringLiteral("Show"), QStringLiteral("A slideshow of bear pictures"),
                  QStringLiteral("Show"));
    AniPushButton2 = new AniPushButton(designArea(), Frames("anifiles"));
    AniPushButton2->setGeometry(216, 352, 64, 32);
    MakePressable(AniPushButton2, QStringLiteral("Files"), QStringLiteral("Browse your pictures and notes"),
                  QStringLiteral("Files"));
    for (auto* b : {AniPushButton1, AniPushButton2, AniPushButton3}) {
        b->hide();
        b->setEnabled(false);
    }

    Image1 = Picture(designArea(), 80, 392, 69, 37);
    Image1->setPicture(LoadBitmap("calc", QSize(69, 37)));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->makePressable(QStringLiteral("Calculator"), QStringLiteral("Starts the calculator"),
                          QStringLiteral("Calculator"));

    // The sound switch is one group: its caption names it, and its two buttons are read as its parts.
    // The group is invisible; each control keeps its place on the window.
    const QFont bold = SansSerifFont(8.25);
    SoundGroup = new QWidget(designArea());
    // The caption and both buttons are placed from the group's corner: Sndon at 0, 16 stands at
    // 184, 408 in the design area. Qt shows no child of a hidden parent, so the group must be
    // shown as well as each control.
    SoundGroup->setGeometry(184, 392, 96, 29);
    SoundGroup->hide();
    SetAccessibleRole(SoundGroup, QAccessible::Grouping);
    SoundGroup->setAccessibleName(QStringLiteral("Sounds"));
    SoundGroup->setAccessibleDescription(QStringLiteral("Whether the tunes play"));
    Label1 = new QLabel("  Sounds", SoundGroup);
    Label1->setGeometry(0, 0, 96, 17);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(bold);
    SetWidgetColours(Label1, colours::PaleYellow, colours::OrangeRed);
    Label1->hide();
    Sndon = new OptionButton("on", SoundGroup);
    Sndon->setGeometry(0, 16, 48, 13);
    off = new OptionButton("off", SoundGroup);
    off->setGeometry(48, 16, 48, 13);
    Label1->setBuddy(Sndon);
    Sndon->setToolTip(QStringLiteral("Sounds on"));
    off->setToolTip(QStringLiteral("Sounds off"));
    for (auto* r : {Sndon, off}) {
        r->setFont(bold);
        // From Tab alone: a click never moves the focus.
        r->setFocusPolicy(Qt::TabFocus);
        SetWidgetColours(r, colours::PaleYellow, colours::OrangeRed);
        r->hide();
    }

    // Frame1 is an opening of 89 × 81 pixels onto Picture3, since Qt clips a child to its parent.
    // At x = -72 only the last 11 of the picture's 83 columns fall inside it, until Picture3 is
    // moved or resized.
    Frame1 = Picture(designArea(), 536, 32, 89, 81, colours::OrangeRed);
    Picture3 = Picture(Frame1, -72, 0, 83, 100);
    SetAccessibleRole(Picture3, QAccessible::Animation);
    Picture3->setAccessibleName(QStringLiteral("Aquarium"));
    Picture3->setAccessibleDescription(QStringLiteral("A click brings the bear on the tricycle, another the aquarium"));
    Picture3->setToolTip(QStringLiteral("Aquarium and tricycle"));
    SetAccessibleRole(Picture2, QAccessible::Graphic);
    Picture2->setAccessibleName(QStringLiteral("Brumbo the bear"));
    Picture3->setAutoSize(true);
    Picture3->keepPicturesAtDesignSize();  // the aquarium strip is 4980 pixels long

    Text2 = new TextBox(designArea());
    Text2->setGeometry(80, 152, 100, 19);
    Text2->setColours(colours::Highlight, colours::OrangeRed);
    Text2->setEnabled(false);
    Text2->setReadOnly(true);
    Text2->hide();
    Text2->setAccessibleName(QStringLiteral("Status"));
    Text1 = new TextBox(designArea());
    Text1->setGeometry(112, 56, 49, 33);
    Text1->setColours(colours::Highlight, colours::EntryDesign);
    Text1->setEnabled(false);
    Text1->hide();
    Text1->setAccessibleName(QStringLiteral("Entry"));
    for (auto* t : {Text1, Text2})
        t->setFont(bold);
    // The question of a prompt stands in the status box: the entry box is named by it, and a screen reader
    // hears the new name as the question changes.
    QObject::connect(Text2, &QLineEdit::textChanged, Text1, [this](const QString& question) {
        // An empty status gives the entry box its plain name back, so it is never left nameless.
        // Any text passed to SetStatus lands here too, not just the questions of prompts.
        Text1->setAccessibleName(question.isEmpty() ? QStringLiteral("Entry") : question);
    });
}

// Same order as the constructor's arrays, so index i here goes with kPictureButtonTexts[i].
std::array<CanvasWidget*, 9> Form1::pictureButtons() const
{
    return {Picture5, Picture6, Picture7, Picture8, Picture9, Picture10, Picture11, Picture12, Picture13};
}

Form2::Form2() : Form("KLUNK", colours::Black)
{
    setWindowIcon(ProgramIcon());
    canvas().setFont(TerminalFont(designFontSize, true, true));
    canvas().setForeColor(colours::Orange);
    canvas().setFillColor(colours::Orange);

    Text1 = new TextBox(designArea());
    Text1->setGeometry(16, 24, 73, 18);
    Text1->setColours(colours::Orange, colours::Black);
    Text1->setEnabled(false);
    Text1->setFont(canvas().font());
    Text1->hide();
    Image1 = Picture(this, 16, 48, 32, 32);
    Image1->setStretch(true);

    Dir1 = new DirListBox(designArea());
    Dir1->setGeometry(56, 24, 81, 92);
    Drive1 = new DriveListBox(designArea());
    Drive1->setGeometry(56, 128, 81, 21);
    File1 = new FileListBox(designArea());
    File1->setGeometry(176, 24, 177, 171);
    File1->setFont(SansSerifFont(8.25));
    File1->setPattern("*.bmp;*.bas;*.txt");
    // Named for a screen reader, and Tab goes through them as they read: folders, drive, files.
    const struct {
        QWidget* list;
        const char* name;
        const char* tip;
    } lists[] = {{Dir1, "Folders", "The folders: Return or a double-click opens one"},
                 {Drive1, "Drive", "The drive whose folders are shown"},
                 {File1, "Files", "Your pictures and notes: Return or a double-click opens one"}};
    for (const auto& l : lists) {
        l.list->setAccessibleName(QString::fromLatin1(l.name));
        l.list->setAccessibleDescription(QString::fromLatin1(l.tip));
        l.list->setToolTip(QString::fromLatin1(l.tip));
        // Focus comes from Tab and from a click, unlike the sound buttons, which take it from Tab
        // alone.
        l.list->setFocusPolicy(Qt::StrongFocus);
    }
    // Each call puts its second list right behind its first, so the pairs are set front to back;
    // the other way round, moving Drive1 could part it from File1.
    setTabOrder(Dir1, Drive1);
    setTabOrder(Drive1, File1);
    Dir1->hide();
    Drive1->hide();
    File1->hide();
    // The listing, the year view and the About screen are drawn here: a screen reader reads what is drawn.
    makeReadable();
}

Form3::Form3() : Form("KLUNK: slideshow", colours::Black)
{
    setWindowIcon(ProgramIcon());
    canvas().setFont(SansSerifFont(8.25));
    // The sunken edge is a frame of its own with the picture inside it, inset by kBorder. Placing
    // or measuring the whole therefore goes through the border, not through Picture1.
    Picture1Border = new QFrame(this);
    Picture1Border->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1 = Picture(Picture1Border, kBorder, kBorder, 125, 109);
    Picture1->setAutoSize(true);
    // Replaces the size just given to Picture1: the inner size now follows from the outer one.
    placePicture1(168, 40, 129, 113);
    Picture1->show();
    Timer1 = new QTimer(this);
    // Twenty seconds, in milliseconds; the timer is set up here but not started.
    Timer1->setInterval(20000);
}

void Form3::setPicture1(const QImage& picture)
{
    // The picture goes in before the size is read: the inner box sizes itself to it, and the
    // border is then wrapped around the result. The border's top left corner stays where it was.
    Picture1->setPicture(picture);
    Picture1Border->resize(Picture1->size() + QSize(2 * kBorder, 2 * kBorder));
}

QSize Form3::picture1OuterSize() const
{
    return Picture1Border->size();
}

void Form3::placePicture1(int x, int y, int outerWidth, int outerHeight)
{
    Picture1Border->setGeometry(x, y, outerWidth, outerHeight);
    // Picture1 gets what the border leaves, held to at least 1 pixel each way, so that a tiny
    // outer size cannot give it an empty or negative area.
    Picture1->setGeometry(kBorder, kBorder, std::max(1, outerWidth - 2 * kBorder),
                          std::max(1, outerHeight - 2 * kBorder));
}

Form1& MainForm()
{
    return *g_form1;
}

Form2& SecondForm()
{
    if (!g_form2) {
        // Stored before the wiring runs, so a callback that calls SecondForm gets this window
        // instead of making another.
        g_form2 = std::make_unique<Form2>();
        // A callback must not register further wiring for this window: growing the list would
        // invalidate the loop.
        for (const auto& wire : g_secondWiring)
            wire();
    }
    return *g_form2;
}

Form3& ThirdForm()
{
    if (!g_form3) {
        g_form3 = std::make_unique<Form3>();
        for (const auto& wire : g_thirdWiring)
            wire();
    }
    return *g_form3;
}

void CreateForms()
{
    // Decoded before the window is made: the window's first change is told to screen readers, which waits for
    // the session bus, and the bus may still be coming up.
    ProgramIcon();
    g_form1 = std::make_unique<Form1>();
}

// With the window already there, the callback runs at once. The copy queued after that does not
// run a second time, because the list is read only when the window is made and DestroyForms
// empties it.
void WhenSecondFormMade(std::function<void()> wire)
{
    if (g_form2)
        wire();
    g_secondWiring.push_back(std::move(wire));
}

void WhenThirdFormMade(std::function<void()> wire)
{
    if (g_form3)
        wire();
    g_thirdWiring.push_back(std::move(wire));
}

void DestroyForms()
{
    // The windows that reach for the forms go first.
    std::vector<std::function<void()>> teardowns;
    // Taken out of the shared list first, so a teardown that calls BeforeFormsGo does not change
    // the list being walked; what it adds waits for the next DestroyForms.
    teardowns.swap(g_teardowns);
    for (const auto& teardown : teardowns)
        teardown();
    g_form1.reset();
    g_form3.reset();
    g_form2.reset();
    g_icon.reset();
    // The next windows are wired by whoever makes them anew.
    g_secondWiring.clear();
    g_thirdWiring.clear();
}

// Each teardown runs once and is then forgotten, so windows made anew need theirs registered
// again.
void BeforeFormsGo(std::function<void()> teardown)
{
    g_teardowns.push_back(std::move(teardown));
}

void SetStatus(const QString& text, uint32_t background)
{
    Form1& f = MainForm();
    f.Text2->setText(text);
    f.Text2->setColours(colours::Highlight, background);
}

}  // namespace klunk
