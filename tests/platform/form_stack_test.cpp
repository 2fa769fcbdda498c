#include "platform/widgets.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace klunk {
namespace {

QRect ScreenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Until only the front form is on the screen: the one it covered goes once the front one has drawn.
template <typename Forms> void SettleForms(const Forms& forms)
{
    const QDeadlineTimer deadline(3000);
    const auto settled = [&] {
        return std::all_of(forms.begin(), forms.end(),
                           [](const auto& f) { return !f->isVisible() || FrontForm() == std::to_address(f); });
    };
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (!settled() && !deadline.hasExpired());
}

// Three full-screen forms; a step shows (+) or hides (-) one of them by index.
struct StackCase {
    const char* name;
    std::vector<int> steps;  // 1-based form number, negative to hide
    std::array<bool, 3> visible;
    int front;  // 1-based, 0 for none
};

class FormStackTest : public ::testing::TestWithParam<StackCase> {
protected:
    void SetUp() override
    {
        for (auto& f : forms)
            f = std::make_unique<Form>(QStringLiteral("KLUNK"), 0);
    }
    std::array<std::unique_ptr<Form>, 3> forms;
};

// Only the front form is on the screen, so a switcher offers one window and a window manager that cannot
// raise still shows the right one; hiding the front form brings back the one shown before it.
TEST_P(FormStackTest, OnlyTheFrontFormIsOnTheScreen)
{
    const StackCase& c = GetParam();
    for (int step : c.steps) {
        Form& f = *forms[std::abs(step) - 1];
        if (step > 0)
            f.showCovering();
        else
            f.hide();
        SettleForms(forms);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(forms[i]->isVisible(), c.visible[i]) << "form " << i + 1;
    EXPECT_EQ(FrontForm(), c.front ? forms[c.front - 1].get() : nullptr);
    for (int i = 0; i < 3; ++i) {
        if (!forms[i]->isVisible())
            continue;
        EXPECT_TRUE(forms[i]->windowState() & Qt::WindowFullScreen) << "form " << i + 1 << " asks for full screen";
        EXPECT_EQ(forms[i]->geometry(), ScreenRect()) << "form " << i + 1 << " covers the screen";
    }
}

// A new role is on the screen before the old one goes, so no desktop shows between them.
TEST_F(FormStackTest, TheNewFormShowsBeforeTheOldOneGoes)
{
    forms[0]->showCovering();
    SettleForms(forms);
    forms[1]->showCovering();
    EXPECT_TRUE(forms[0]->isVisible()) << "the old form stays until the new one has drawn";
    EXPECT_TRUE(forms[1]->isVisible());
    EXPECT_EQ(FrontForm(), forms[1].get());
    SettleForms(forms);
    EXPECT_FALSE(forms[0]->isVisible());
    // Hiding the new one before the old one went leaves the old one in front, on the screen.
    forms[2]->showCovering();
    forms[2]->hide();
    SettleForms(forms);
    EXPECT_TRUE(forms[1]->isVisible());
    EXPECT_EQ(FrontForm(), forms[1].get());
}

// A window manager that answers the full-screen request with another state is asked again.
TEST_F(FormStackTest, KeepsTheFullScreenStateWhenMaximisedInstead)
{
    forms[0]->showCovering();
    SettleForms(forms);
    forms[0]->setWindowState(Qt::WindowMaximized);
    const QDeadlineTimer deadline(3000);
    while (!(forms[0]->windowState() & Qt::WindowFullScreen) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(forms[0]->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(forms[0]->windowState() & Qt::WindowMaximized);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, FormStackTest,
    ::testing::Values(StackCase{"one", {1}, {true, false, false}, 1},
                      StackCase{"second_hides_first", {1, 2}, {false, true, false}, 2},
                      StackCase{"hiding_front_brings_back", {1, 2, -2}, {true, false, false}, 1},
                      StackCase{"back_through_three", {1, 2, 3, -3, -2}, {true, false, false}, 1},
                      StackCase{"first_shown_again_goes_front", {1, 2, 1}, {true, false, false}, 1},
                      StackCase{"shown_again_then_hidden", {1, 2, 1, -1}, {false, true, false}, 2},
                      StackCase{"hiding_one_behind_keeps_front", {1, 2, -1}, {false, true, false}, 2},
                      StackCase{"all_hidden", {1, 2, -1, -2}, {false, false, false}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct OriginCase {
    QSize window;
    QPoint origin;
};

class DesignOriginTest : public ::testing::TestWithParam<OriginCase> {};

// The 640 x 480 design stands centred on a larger window, and never off its top or left on a smaller one.
TEST_P(DesignOriginTest, CentresTheDesign)
{
    EXPECT_EQ(DesignOrigin(GetParam().window), GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(Platform, DesignOriginTest,
                         ::testing::Values(OriginCase{{640, 480}, {0, 0}}, OriginCase{{1366, 768}, {363, 144}},
                                           OriginCase{{1920, 1080}, {640, 300}}, OriginCase{{800, 480}, {80, 0}},
                                           OriginCase{{600, 400}, {0, 0}}));

TEST(DesignArea, FollowsTheWindow)
{
    Form f(QStringLiteral("KLUNK"), 0);
    QWidget* area = f.designArea();
    EXPECT_EQ(area, f.designArea()) << "made once";
    f.showCovering();
    EXPECT_EQ(area->geometry(), QRect(DesignOrigin(ScreenRect().size()), ScreenRect().size()));
    f.resize(1366, 768);
    EXPECT_EQ(area->pos(), QPoint(363, 144));
    f.resize(640, 480);
    EXPECT_EQ(area->pos(), QPoint(0, 0));
}

// A window that takes the focus as it is activated draws only once it is on the screen: drawn inside the
// activation, every repaint of a drawing that yields would be held back until it ended.
TEST(FormFocus, AFocusHandlerRunsOnceTheWindowIsOnTheScreen)
{
    Form behind(QStringLiteral("KLUNK"), 0);
    behind.showCovering();
    behind.setFocus();
    QCoreApplication::processEvents();

    Form front(QStringLiteral("KLUNK"), 0);
    int runs = 0;
    bool exposed = false;
    front.handlers().focusIn = [&] {
        ++runs;
        exposed = front.windowHandle() && front.windowHandle()->isExposed();
    };
    front.showCovering();
    front.setFocus(Qt::ActiveWindowFocusReason);
    const QDeadlineTimer deadline(3000);
    while (runs == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(exposed);
}

}  // namespace
}  // namespace klunk

namespace klunk {
namespace {

// Off the screen a form lets go of its window (and the memory of its picture); shown again it gets a new
// window, asked afresh for the full-screen state. The main window keeps its own.
TEST(FormWindow, LetGoOffTheScreenAndMadeAgainFullScreen)
{
    Form main(QStringLiteral("KLUNK"), 0);
    main.setKeepsWindowWhenHidden(true);
    Form other(QStringLiteral("KLUNK: listing"), 0);
    main.showCovering();
    other.showCovering();
    SettleForms(std::array<Form*, 2>{&main, &other});
    ASSERT_NE(main.windowHandle(), nullptr);
    EXPECT_FALSE(main.isVisible()) << "behind the listing";
    EXPECT_TRUE(main.testAttribute(Qt::WA_WState_Created)) << "the main window keeps its window behind another";

    const QPointer<QWindow> old = other.windowHandle();
    ASSERT_FALSE(old.isNull());
    other.hide();
    // The window goes on a later pass of the event loop: the hiding may come from inside its own events.
    EXPECT_FALSE(old.isNull());
    const QDeadlineTimer deadline(2000);
    while (!old.isNull() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(old.isNull()) << "a form off the screen lets go of its window";
    EXPECT_TRUE(main.isVisible());

    other.showCovering();
    QCoreApplication::processEvents();
    ASSERT_NE(other.windowHandle(), nullptr);
    EXPECT_TRUE(other.isVisible());
    EXPECT_TRUE(other.windowHandle()->windowStates() & Qt::WindowFullScreen) << "the new window is full screen";
    EXPECT_EQ(other.geometry(), ScreenRect());
    EXPECT_EQ(FrontForm(), &other);
}

}  // namespace
}  // namespace klunk
