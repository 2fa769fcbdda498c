#pragma once
// The main window `Form1`, the second window `Form2` and the slideshow viewer `Form3` with their controls, laid
// out in pixels as designed (twips / 15) in each form's design area. Procedures reach them through MainForm(),
// SecondForm() and ThirdForm().
// stage/: the stage every subsystem's windows play on (globals, forms, the intro screen).

#include "platform/file_lists.h"
#include "platform/widgets.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <functional>

namespace klunk {

// What each picture button does, in bar order: its accessible name and tooltip, and a longer description.
struct PictureButtonText {
    const char* name;
    const char* description;
};
inline constexpr std::array<PictureButtonText, 9> kPictureButtonTexts{{
    {"One more expense", "Adds one expense to the budget"},
    {"Change an amount", "Changes the amount of an income or an expense"},
    {"List on screen", "Shows the budget as a list"},
    {"Enter the expense list", "Enters expenses one after another; Esc at a name ends the list"},
    {"Pie graph", "Shows the expenses as a pie graph"},
    {"New budget", "Starts a new budget: incomes, then expenses"},
    {"Print", "Prints the budget"},
    {"Remove an item", "Removes an income or an expense"},
    {"Save", "Saves the budget to a month"},
}};

class Form1 : public Form {
public:
    Form1();

    CanvasWidget* Picture1 = nullptr;  // title panel, 400 × 300
    CanvasWidget* Picture2 = nullptr;  // the bear
    CanvasWidget* Picture4 = nullptr;  // button bar holding Picture5 … Picture13
    CanvasWidget* Picture5 = nullptr;
    CanvasWidget* Picture6 = nullptr;
    CanvasWidget* Picture7 = nullptr;
    CanvasWidget* Picture8 = nullptr;
    CanvasWidget* Picture9 = nullptr;
    CanvasWidget* Picture10 = nullptr;
    CanvasWidget* Picture11 = nullptr;
    CanvasWidget* Picture12 = nullptr;
    CanvasWidget* Picture13 = nullptr;
    CanvasWidget* Frame1 = nullptr;    // viewport of the animation strip
    CanvasWidget* Picture3 = nullptr;  // the strip inside Frame1
    CanvasWidget* Image1 = nullptr;    // calculator
    AniPushButton* AniPushButton1 = nullptr;
    AniPushButton* AniPushButton2 = nullptr;
    AniPushButton* AniPushButton3 = nullptr;
    QWidget* SoundGroup = nullptr;  // holds Label1, Sndon and off, unseen, so they read as one switch
    QLabel* Label1 = nullptr;
    QRadioButton* Sndon = nullptr;
    QRadioButton* off = nullptr;
    TextBox* Text1 = nullptr;  // entry box
    TextBox* Text2 = nullptr;  // status box

    // The nine picture buttons in bar order (Picture5 … Picture13).
    std::array<CanvasWidget*, 9> pictureButtons() const;
};

class Form2 : public Form {
public:
    Form2();

    TextBox* Text1 = nullptr;        // intro progress line
    CanvasWidget* Image1 = nullptr;  // enlarged program icon
    DirListBox* Dir1 = nullptr;
    DriveListBox* Drive1 = nullptr;
    FileListBox* File1 = nullptr;
    double designFontSize = 9;
    bool loaded = false;
};

// The slideshow viewer: borderless, covering the screen, its picture box sized to each slide's proportions.
class Form3 : public Form {
public:
    Form3();

    // Picture1 has the default sunken border; Picture1Border is that border, Picture1 the picture inside it.
    QFrame* Picture1Border = nullptr;
    CanvasWidget* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;  // the next slide every 20 seconds; stopped at design
    // Position in Form2's File1 of the next slide; kept for the whole run.
    int SlideIndex = 0;
    // The slide buffer: each picture is loaded here before it is stretched onto Picture1, and takes its size. It
    // is kept for the whole run, so a later show opens with the slide the last one ended on.
    Canvas slide;

    static constexpr int kBorder = 2;
    // Picture1 sizes itself to its picture, and its border follows.
    void setPicture1(const QImage& picture);
    // Picture1's size with its border.
    QSize picture1OuterSize() const;
    // Places Picture1 with its border at (x, y) in that outer size.
    void placePicture1(int x, int y, int outerWidth, int outerHeight);
};

Form1& MainForm();
Form2& SecondForm();
Form3& ThirdForm();
// Creates the main window (hidden); the program calls it once, tests once per fixture. The second and third
// windows are made, hidden, with the first SecondForm() and ThirdForm(): a start does not wait for them.
void CreateForms();
// Gone with all the windows, and with them what WhenSecondFormMade and WhenThirdFormMade were given.
void DestroyForms();
// Wires a window made on first use: `wire` runs as soon as the window is made (at once when it is there
// already), before whoever asked for the window gets it.
void WhenSecondFormMade(std::function<void()> wire);
void WhenThirdFormMade(std::function<void()> wire);
// Windows made on first use that reach for the forms (the clock window, the help viewer) say here
// how they go: DestroyForms runs each of these once, before the forms themselves go.
void BeforeFormsGo(std::function<void()> teardown);

// Sets the status box text and background colour.
void SetStatus(const QString& text, uint32_t background);

}  // namespace klunk
