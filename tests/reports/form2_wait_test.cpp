// The one wait on Form2: what it answers for a key, a click or the window hidden, with Form2's own keys and with
// the year view's and the statement preview's.

#include "reports/gui/year_view.h"
#include "shell/gui/statement_import.h"
#include "tests/reports/report_window_fixture.h"

#include <optional>

namespace klunk::test {
namespace {

enum class Keys { Own, YearView, Preview };
enum class Input { Key, Click, Hide };

struct WaitCase {
    const char* name;
    Keys keys;
    Input input;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // What the wait answers; none where the input does nothing and the wait goes on.
    std::optional<Form2Action> answer;
};

using Form2OwnerTest = ReportWindowFixture;

class Form2WaitTest : public ReportWindowFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Form2WaitTest, AnswersWhatThePersonDid)
{
    const WaitCase& c = GetParam();
    startWatchdog(5000, [] { SecondForm().hide(); });
    SecondForm().showCovering();
    BeginForm2Role(Form2Role::Listing);
    std::optional<Form2RoleKeys> roleKeys;
    if (c.keys == Keys::YearView)
        roleKeys.emplace(YearViewKeys());
    else if (c.keys == Keys::Preview)
        roleKeys.emplace(PreviewKeys());

    const long toldBefore = Form2ActionsTold();
    const WaitScript script({[&c] {
        Form2& f2 = SecondForm();
        switch (c.input) {
        case Input::Key:
            QCoreApplication::postEvent(&f2, new QKeyEvent(QEvent::KeyPress, c.key, c.modifiers, c.text));
            break;
        case Input::Click: Click(&f2); break;
        case Input::Hide: f2.hide(); break;
        }
        // A key every role reads as the next page: it ends the wait where the input did not.
        PostKey(&f2, Qt::Key_X, "x");
    }});
    const Form2Action answer = WaitForForm2();
    QCoreApplication::processEvents();  // the page key too, where the input answered first

    EXPECT_FALSE(watchdogFired);
    EXPECT_FALSE(Form2Waiting());
    if (c.answer) {
        EXPECT_EQ(answer, *c.answer);
    } else {
        EXPECT_EQ(answer, Form2Action::NextPage) << "answered by the page key";
        EXPECT_EQ(Form2ActionsTold() - toldBefore, 1) << "the input told nothing";
    }
}

constexpr auto kNone = Qt::NoModifier;
const QString kEsc(QChar(27));

INSTANTIATE_TEST_SUITE_P(
    Form2, Form2WaitTest,
    ::testing::Values(
        // Form2's own keys and click, as the listing waits on them.
        WaitCase{"own_letter", Keys::Own, Input::Key, Qt::Key_A, kNone, "a", Form2Action::NextPage},
        WaitCase{"own_esc_turns_the_page", Keys::Own, Input::Key, Qt::Key_Escape, kNone, kEsc, Form2Action::NextPage},
        WaitCase{"own_shift", Keys::Own, Input::Key, Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt},
        WaitCase{"own_click_closes", Keys::Own, Input::Click, 0, kNone, "", Form2Action::Closed},
        WaitCase{"own_hidden", Keys::Own, Input::Hide, 0, kNone, "", Form2Action::Closed},
        // The year view.
        WaitCase{"year_p_prints", Keys::YearView, Input::Key, Qt::Key_P, kNone, "p", Form2Action::Print},
        WaitCase{"year_alt_p_is_a_page_key", Keys::YearView, Input::Key, Qt::Key_P, Qt::AltModifier, "p",
                 Form2Action::NextPage},
        WaitCase{"year_page_up", Keys::YearView, Input::Key, Qt::Key_PageUp, kNone, "", Form2Action::YearBefore},
        WaitCase{"year_left", Keys::YearView, Input::Key, Qt::Key_Left, kNone, "", Form2Action::YearBefore},
        WaitCase{"year_page_down", Keys::YearView, Input::Key, Qt::Key_PageDown, kNone, "", Form2Action::YearAfter},
        WaitCase{"year_right", Keys::YearView, Input::Key, Qt::Key_Right, kNone, "", Form2Action::YearAfter},
        WaitCase{"year_letter", Keys::YearView, Input::Key, Qt::Key_A, kNone, "a", Form2Action::NextPage},
        WaitCase{"year_esc", Keys::YearView, Input::Key, Qt::Key_Escape, kNone, kEsc, Form2Action::NextPage},
        WaitCase{"year_function_key", Keys::YearView, Input::Key, Qt::Key_F12, kNone, "", std::nullopt},
        WaitCase{"year_click_turns_the_page", Keys::YearView, Input::Click, 0, kNone, "", Form2Action::NextPage},
        WaitCase{"year_hidden", Keys::YearView, Input::Hide, 0, kNone, "", Form2Action::Closed},
        // The statement preview.
        WaitCase{"preview_return_takes", Keys::Preview, Input::Key, Qt::Key_Return, kNone, "\r", Form2Action::Take},
        WaitCase{"preview_enter_takes", Keys::Preview, Input::Key, Qt::Key_Enter, Qt::KeypadModifier, "\r",
                 Form2Action::Take},
        WaitCase{"preview_esc_drops", Keys::Preview, Input::Key, Qt::Key_Escape, kNone, kEsc, Form2Action::Back},
        WaitCase{"preview_letter", Keys::Preview, Input::Key, Qt::Key_A, kNone, "a", Form2Action::NextPage},
        WaitCase{"preview_function_key", Keys::Preview, Input::Key, Qt::Key_F12, kNone, "", std::nullopt},
        WaitCase{"preview_click_does_nothing", Keys::Preview, Input::Click, 0, kNone, "", std::nullopt},
        WaitCase{"preview_hidden", Keys::Preview, Input::Hide, 0, kNone, "", Form2Action::Closed}),
    [](const auto& info) { return std::string(info.param.name); });

// Actions told before a role begins belong to the earlier role: the new role's wait does not answer them.
TEST_F(Form2OwnerTest, ARoleBeginsWithNothingTold)
{
    startWatchdog(5000, [] { SecondForm().hide(); });
    SecondForm().showCovering();
    TellForm2(Form2Action::Print);
    BeginForm2Role(Form2Role::Listing);
    const WaitScript script({[] { PostKey(&SecondForm(), Qt::Key_A, "a"); }});
    EXPECT_EQ(WaitForForm2(), Form2Action::NextPage);
    EXPECT_FALSE(watchdogFired);
}

// Keys that come faster than the pages are answered one wait each, in order.
TEST_F(Form2OwnerTest, KeysTypedAheadAreAnsweredInOrder)
{
    startWatchdog(5000, [] { SecondForm().hide(); });
    SecondForm().showCovering();
    BeginForm2Role(Form2Role::Listing);
    const Form2RoleKeys keys(YearViewKeys());
    const WaitScript script({[] {
        PostKey(&SecondForm(), Qt::Key_P, "p");
        PostKey(&SecondForm(), Qt::Key_A, "a");
    }});
    EXPECT_EQ(WaitForForm2(), Form2Action::Print);
    EXPECT_EQ(WaitForForm2(), Form2Action::NextPage);
    EXPECT_FALSE(watchdogFired);
}

// A role's keys last as long as it does: Form2's own come back after it.
TEST_F(Form2OwnerTest, FormsOwnKeysComeBackAfterTheRole)
{
    SecondForm().showCovering();
    BeginForm2Role(Form2Role::Listing);
    {
        const Form2RoleKeys keys(PreviewKeys());
        Click(&SecondForm());
        EXPECT_TRUE(SecondForm().isVisible()) << "the preview's click does nothing";
    }
    Click(&SecondForm());
    EXPECT_FALSE(SecondForm().isVisible()) << "Form2's own click goes back to the main window";
    EXPECT_TRUE(MainForm().isVisible());
}

}  // namespace
}  // namespace klunk::test
