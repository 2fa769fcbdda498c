#pragma once
// The main window `Form1` and the second window `Form2` with their controls, laid out in
// pixels as designed (twips / 15). Procedures reach them through MainForm() and SecondForm().

#include "platform/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <array>

namespace klunk {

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
    QListWidget* Dir1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* File1 = nullptr;
    double designFontSize = 9;
    bool loaded = false;
};

Form1& MainForm();
Form2& SecondForm();
// Creates both windows (hidden); the program calls it once, tests once per fixture.
void CreateForms();
void DestroyForms();

// Sets the status box text and background colour.
void SetStatus(const QString& text, uint32_t background);

}  // namespace klunk
