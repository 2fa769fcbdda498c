#pragma once
// A fresh program for each widget test: scripted services, new windows, new globals and a
// home folder of its own holding the default budget.

#include "budgetfiles/gui/month_chooser.h"
#include "budgetfiles/month_menu.h"
#include "platform/colour.h"
#include "shell/gui/main_screen.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "tests/support/test_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace klunk::test {

// The main screen as the start draws it after the month pick: its controls, the bands, the bear awake and
// the title panel.
inline void DrawMainScreen()
{
    ShowControls();
    PaintBackground();
    WakeUp();
    DrawTitlePanel();
    DrawTitleText();
}

// Presses the middle of one half of a month menu row on the main window.
inline void PressMonthMenu(int row, bool rightHalf)
{
    Form1& f = MainForm();
    const double rowWidth = f.canvas().textWidth(QString::fromLatin1(kMenuRows[0].data()));
    const double x = f.width() / 2.0 + (rightHalf ? rowWidth / 4 : -rowWidth / 4);
    MonthMenuMousePress(int(x), int(MenuRowTop(row) + 8) + f.designOrigin().y());
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        CreateForms();
        m_oldDir = QDir::currentPath();
        ASSERT_TRUE(QFile::copy(KLUNK_SOURCE_DIR "/shell/data/fenwix.dat", home.filePath("fenwix.dat")));
        QDir::setCurrent(home.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldDir);
        DestroyForms();
    }
    std::string homePath() const { return (home.path() + "/").toStdString(); }

    TestServices services;
    QTemporaryDir home;

private:
    QString m_oldDir;
};

}  // namespace klunk::test
