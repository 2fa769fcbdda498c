/*
 * Drives the second form with simulated clicks and key presses and checks what each does to the
 * windows, the sounds played and the count of told actions. That count is read before the input
 * and compared after it, so only the growth matters and earlier actions do not disturb a test. A
 * key is judged by the text it carries, not its key code, and the table at the end covers both
 * outcomes.
 */
#include "platform/bitmaps.h"
#include "platform/events.h"
#include "tests/reports/report_window_fixture.h"

namespace klunk::test {
namespace {

using Form2EventsTest = ReportWindowFixture;

TEST_F(Form2EventsTest, ClickBringsTheMainWindowAndTheBearBack)
{
    Form1& f = MainForm();
    f.hide();
    // Put in the wrong place and hidden first, so the position and visibility checks below pass
    // only if the click restores both.
    f.Picture2->move(0, 0);
    f.Picture2->hide();
    SecondForm().showCovering();
    const long keys = Form2ActionsTold();

    Click(&SecondForm());

    // Must stop the test on failure, because the next lines read element 0.
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file, "ding.wav");
    EXPECT_FALSE(services.sound.played[0].looped);
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Picture2->pos(), f.Picture1->pos() + QPoint(252, 152));
    EXPECT_TRUE(f.Picture2->isVisible());
    // QImage equality also compares the pixel format, so the loaded bitmap is converted before
    // comparing.
    EXPECT_EQ(f.Picture2->canvas().logicalImage(),
              LoadBitmap("brumb", QSize(83, 100)).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(Form2ActionsTold(), keys + 1);
}

// Esc is the keyboard's way back, as a click is; while the listing waits for its next page it is a page key.
TEST_F(Form2EventsTest, EscGoesBackOnlyWhenNoPageWaits)
{
    Form1& f = MainForm();
    f.hide();
    SecondForm().showCovering();
    {
        const WaitingHandler pageWait;
        const long keys = Form2ActionsTold();
        PressKey(&SecondForm(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        EXPECT_EQ(Form2ActionsTold(), keys + 1);
        EXPECT_TRUE(SecondForm().isVisible()) << "a page key never closes the window";
    }
    // Counted afresh, since the Esc during the wait already added one.
    const long keys = Form2ActionsTold();
    PressKey(&SecondForm(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Form2ActionsTold(), keys + 1);
    // One sound for two Esc presses: the one during the wait played nothing.
    ASSERT_EQ(services.sound.played.size(), 1u) << "the click's ding";
}

TEST_F(Form2EventsTest, ClickOnAListDoesNotCloseTheWindow)
{
    SecondForm().showCovering();
    SecondForm().File1->show();
    Click(SecondForm().File1->viewport(), QPoint(5, 5));
    EXPECT_TRUE(SecondForm().isVisible());
    EXPECT_TRUE(services.sound.played.empty());
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // Expected growth of the count: 1 for "a", 0 for Shift with its empty text.
    int keyHit;
};

class Form2KeyTest : public ReportWindowFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Form2KeyTest, KeyWithACharacterTurnsThePage)
{
    SecondForm().showCovering();
    const long keys = Form2ActionsTold();
    PressKey(&SecondForm(), GetParam().key, GetParam().modifiers, GetParam().text);
    EXPECT_EQ(Form2ActionsTold() - keys, GetParam().keyHit);
    EXPECT_TRUE(SecondForm().isVisible()) << "a key never closes the window";
}

// The last case has a text of length one whose character is zero, so testing only for empty text
// would wrongly count it.
INSTANTIATE_TEST_SUITE_P(Form2, Form2KeyTest,
                         ::testing::Values(KeyCase{"letter", Qt::Key_A, Qt::NoModifier, "a", 1},
                                           KeyCase{"blank", Qt::Key_Space, Qt::NoModifier, " ", 1},
                                           KeyCase{"enter", Qt::Key_Return, Qt::NoModifier, "\r", 1},
                                           KeyCase{"shift_alone", Qt::Key_Shift, Qt::ShiftModifier, "", 0},
                                           KeyCase{"function_key", Qt::Key_F12, Qt::NoModifier, "", 0},
                                           KeyCase{"character_code_zero", Qt::Key_At, Qt::ControlModifier,
                                                   QString(QChar(0)), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klunk::test
