// Where the accessibility bus says each control is, against where it is drawn: run at factor 1 and at factor 2
// (ctest sets the screen and Qt's factor as the program does), so a magnifier that follows the focus looks at
// the control itself.
#include "platform/access.h"
#include "platform/widgets.h"
#include "shell/gui/main_screen.h"
#include "shell/gui/startup.h"
#include "tests/shell/shell_fixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace klunk::test {
namespace {

QImage Plain(QImage image)
{
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

class AccessibleExtents : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        WireMainWindow();
        ShowControls();
        PaintBackground();
        DrawTitlePanel();
        DrawTitleText();
        EnableControls();
        MainForm().showCovering();
    }
    static double factor() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }
};

TEST_F(AccessibleExtents, EachPictureButtonIsWhereItsPictureIsDrawn)
{
    Form1& f = MainForm();
    const QImage window = Plain(f.grab().toImage());
    const QPoint windowOrigin = (QPointF(f.mapToGlobal(QPoint(0, 0))) * factor()).toPoint();
    int compared = 0;
    const int edge = int(std::ceil(factor()));
    for (QWidget* w : f.findChildren<QWidget*>()) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
        if (!w->isVisible() || access->role() != QAccessible::Button)
            continue;
        const QRect extent = access->rect();
        const QImage drawn = Plain(w->grab().toImage());
        const std::string name = w->accessibleName().toStdString();
        ASSERT_EQ(extent.size(), drawn.size()) << name << ": the extent has the drawn size in device pixels";
        const QRect inWindow = extent.translated(-windowOrigin);
        ASSERT_TRUE(window.rect().contains(inWindow)) << name;
        // Inside an edge as wide as a design pixel, where a neighbour may overlap.
        const QRect inside = QRect(QPoint(0, 0), drawn.size()).adjusted(edge, edge, -edge, -edge);
        EXPECT_EQ(window.copy(inside.translated(inWindow.topLeft())), drawn.copy(inside))
            << name << ": the window shows the control's picture there";
        ++compared;
    }
    EXPECT_GE(compared, 9) << "the nine picture buttons";
}

TEST_F(AccessibleExtents, TheWindowCoversTheScreenInDevicePixels)
{
    Form1& f = MainForm();
    const QRect extent = QAccessible::queryAccessibleInterface(&f)->rect();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(extent.size(), (QSizeF(screen.size()) * factor()).toSize());
}

}  // namespace
}  // namespace klunk::test
