// The second and third windows are made with their first use, not at start: made then, they are wired, look as
// they always did, and the buttons that open them work from the first press.

#include "shell/gui/startup.h"
#include "tests/shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace klunk::test {
namespace {

class LazyFormsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        G().HomePath = homePath();
        WireMainWindow();
        MainForm().showCovering();
    }
};

TEST_F(LazyFormsTest, FilesButtonMakesTheSecondWindowWiredAndOpensTheBrowser)
{
    MainForm().AniPushButton2->clicked();
    Form2& f2 = SecondForm();
    EXPECT_TRUE(f2.isVisible());
    EXPECT_FALSE(MainForm().isVisible());
    EXPECT_EQ(f2.windowTitle(), "KLUNK: files");
    EXPECT_EQ(f2.File1->path(), home.path());
    EXPECT_TRUE(f2.handlers().click && f2.handlers().key) << "the second window's own handlers";
    EXPECT_TRUE(f2.Drive1->changed && f2.Dir1->changed && f2.File1->doubleClicked) << "the browser's handlers";

    // The button now runs the browser's own handler: a second press opens it again.
    MainForm().showCovering();
    f2.hide();
    MainForm().AniPushButton2->clicked();
    EXPECT_TRUE(f2.isVisible());
    EXPECT_EQ(&SecondForm(), &f2) << "one second window for the whole run";
}

TEST_F(LazyFormsTest, ShowButtonGetsTheSlideshowHandlerOnceTheThirdWindowIsMade)
{
    const auto stand_in = MainForm().AniPushButton3->clicked.target_type().name();
    Form3& f3 = ThirdForm();
    EXPECT_NE(MainForm().AniPushButton3->clicked.target_type().name(), stand_in);
    EXPECT_TRUE(f3.Picture1->handlers().click && f3.handlers().click && f3.handlers().key);
    EXPECT_FALSE(f3.isVisible());
    EXPECT_FALSE(f3.Timer1->isActive());
}

TEST_F(LazyFormsTest, WindowsMadeOnFirstUseLookAsTheyAlwaysDid)
{
    const qint64 icon = MainForm().windowIcon().cacheKey();
    EXPECT_EQ(SecondForm().windowTitle(), "KLUNK");
    EXPECT_EQ(ThirdForm().windowTitle(), "KLUNK: slideshow");
    EXPECT_EQ(SecondForm().windowIcon().cacheKey(), icon);
    EXPECT_EQ(ThirdForm().windowIcon().cacheKey(), icon);
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_DOUBLE_EQ(SecondForm().canvas().font().pointSizeF(), SecondForm().designFontSize);
    EXPECT_EQ(SecondForm().File1->pattern(), "*.bmp;*.bas;*.txt");
}

TEST_F(LazyFormsTest, WiringOfAWindowAlreadyMadeRunsAtOnceAndOnlyOnce)
{
    SecondForm();
    int wired = 0;
    WhenSecondFormMade([&] { ++wired; });
    EXPECT_EQ(wired, 1);
    SecondForm();
    EXPECT_EQ(wired, 1);
}

// Windows never made go without trouble, and the next program's windows are wired only as it says.
TEST_F(LazyFormsTest, DestroyingWindowsNeverMadeForgetsTheirWiring)
{
    int wired = 0;
    WhenSecondFormMade([&] { ++wired; });
    WhenThirdFormMade([&] { ++wired; });
    DestroyForms();
    CreateForms();
    SecondForm();
    ThirdForm();
    EXPECT_EQ(wired, 0);
    EXPECT_FALSE(SecondForm().handlers().click) << "nobody wired the new second window";
}

}  // namespace
}  // namespace klunk::test
