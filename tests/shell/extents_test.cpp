// Where the accessibility bus says each control is, against where it is drawn: run at factors 1, 2 and 2.25
// (ctest sets the screen and Qt's factor as the program does), so a magnifier that follows the focus looks at
// the control itself: our own controls and Qt's stock widgets alike.
#include "platform/access.h"
#include "platform/widgets.h"
#include "shell/gui/help_viewer.h"
#include "shell/gui/main_screen.h"
#include "shell/gui/startup.h"
#include "tests/shell/shell_fixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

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
    static bool wholeFactor() { return factor() == std::floor(factor()); }
    // The extent is the widget's place on the screen in device pixels, within the one pixel a fractional factor
    // rounds.
    static void expectOnScreen(const QRect& extent, const QWidget* w)
    {
        const QRectF device(QPointF(w->mapToGlobal(QPoint(0, 0))) * factor(), QSizeF(w->size()) * factor());
        const std::string name = w->accessibleName().toStdString();
        EXPECT_NEAR(extent.left(), device.left(), 1) << name;
        EXPECT_NEAR(extent.top(), device.top(), 1) << name;
        EXPECT_NEAR(extent.right() + 1, device.right(), 1) << name;
        EXPECT_NEAR(extent.bottom() + 1, device.bottom(), 1) << name;
    }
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
        ++compared;
        if (!wholeFactor()) {
            // A fractional factor blends each picture into its neighbours' edges: its place is what is compared.
            expectOnScreen(extent, w);
            continue;
        }
        const QImage drawn = Plain(w->grab().toImage());
        const std::string name = w->accessibleName().toStdString();
        ASSERT_EQ(extent.size(), drawn.size()) << name << ": the extent has the drawn size in device pixels";
        const QRect inWindow = extent.translated(-windowOrigin);
        ASSERT_TRUE(window.rect().contains(inWindow)) << name;
        // Inside an edge as wide as a design pixel, where a neighbour may overlap.
        const QRect inside = QRect(QPoint(0, 0), drawn.size()).adjusted(edge, edge, -edge, -edge);
        EXPECT_EQ(window.copy(inside.translated(inWindow.topLeft())), drawn.copy(inside))
            << name << ": the window shows the control's picture there";
    }
    EXPECT_GE(compared, 9) << "the nine picture buttons";
}

// Qt's stock widgets the program shows: the entry and status boxes, a message box's text and buttons, the help
// viewer's page and bar. Each gives the widget to look at, showing what it stands in.
using Windows = std::vector<std::unique_ptr<QWidget>>;

struct StockCase {
    const char* name;
    std::function<QWidget*(Windows& windows)> show;
};

QWidget* MessageBoxPart(Windows& windows, bool button)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, "KLUNK", "Do you wish to save a Monthly budget?",
                                             QMessageBox::Yes | QMessageBox::No, &MainForm());
    box->show();
    QWidget* part = nullptr;
    if (button)
        part = box->button(QMessageBox::No);
    else
        for (auto* label : box->findChildren<QLabel*>())
            if (label->text().startsWith("Do you wish"))
                part = label;
    windows.push_back(std::move(box));
    return part;
}

HelpViewer* Help(Windows& windows)
{
    auto viewer = std::make_unique<HelpViewer>();
    viewer->showViewerHelp();
    viewer->show();
    HelpViewer* v = viewer.get();
    windows.push_back(std::move(viewer));
    return v;
}

class StockWidgetExtents : public AccessibleExtents, public ::testing::WithParamInterface<StockCase> {
protected:
    void TearDown() override
    {
        windows.clear();
        AccessibleExtents::TearDown();
    }
    Windows windows;
};

TEST_P(StockWidgetExtents, SaysWhereTheWidgetIsInDevicePixels)
{
    QWidget* w = GetParam().show(windows);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(access, nullptr);
    const QRect extent = access->rect();
    expectOnScreen(extent, w);

    // A point asked about in device pixels leads, down from the window, to the widget there.
    const QPoint middle = extent.center();
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(w->window());
    std::vector<QAccessibleInterface*> path;
    while (at && at != access && path.size() < 16) {
        path.push_back(at);
        at = at->childAt(middle.x(), middle.y());
    }
    EXPECT_EQ(at, access) << "asked at " << middle.x() << "," << middle.y() << " after " << path.size() << " steps";

    // Its letters stand inside it, in the same pixels.
    if (QAccessibleTextInterface* text = access->textInterface(); text && text->characterCount() > 0) {
        const QRect letter = text->characterRect(0);
        EXPECT_TRUE(extent.adjusted(-1, -1, 1, 1).contains(letter))
            << "the first letter at " << letter.x() << "," << letter.y() << " " << letter.width() << "x"
            << letter.height();
    }
}

// What Qt's own interface gives is kept: the role, the name and the text typed.
TEST_F(AccessibleExtents, AStockEntryKeepsQtsRoleNameAndText)
{
    TextBox* entry = MainForm().Text1;
    entry->show();
    entry->setText("Milk");
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(entry);
    EXPECT_EQ(access->role(), QAccessible::EditableText);
    EXPECT_EQ(access->text(QAccessible::Name), entry->accessibleName());
    ASSERT_NE(access->textInterface(), nullptr);
    EXPECT_EQ(access->textInterface()->text(0, 4), "Milk");
    ASSERT_NE(access->editableTextInterface(), nullptr);
    access->editableTextInterface()->insertText(4, "s");
    EXPECT_EQ(entry->text(), "Milks");
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, StockWidgetExtents,
    ::testing::Values(StockCase{"entry_box",
                                [](Windows&) {
                                    MainForm().Text1->setText("Milk");
                                    MainForm().Text1->show();
                                    return static_cast<QWidget*>(MainForm().Text1);
                                }},
                      StockCase{"status_box",
                                [](Windows&) {
                                    MainForm().Text2->setText("Enter Name of expense");
                                    MainForm().Text2->show();
                                    return static_cast<QWidget*>(MainForm().Text2);
                                }},
                      StockCase{"message_box_text", [](Windows& windows) { return MessageBoxPart(windows, false); }},
                      StockCase{"message_box_button", [](Windows& windows) { return MessageBoxPart(windows, true); }},
                      StockCase{"help_page",
                                [](Windows& windows) { return static_cast<QWidget*>(Help(windows)->page()); }},
                      StockCase{"help_close_button",
                                [](Windows& windows) {
                                    for (auto* b : Help(windows)->findChildren<QPushButton*>())
                                        if (b->text() == "Close")
                                            return static_cast<QWidget*>(b);
                                    return static_cast<QWidget*>(nullptr);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A list's rows have no widgets of their own (the file browser's lists): each says where it is drawn, in the
// same device pixels, is found there, and one Qt has let go of after the list changed says it is gone.
TEST_F(AccessibleExtents, AListsRowsSayWhereTheyAreInDevicePixels)
{
    QListWidget list;
    list.addItems({"bear.bmp", "NOTE.TXT", "shopping.txt"});
    list.setGeometry(40, 30, 200, 150);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(access, nullptr);
    for (int i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(i);
        QListWidgetItem* item = list.item(i);
        QAccessibleInterface* row = nullptr;
        for (int c = 0; c < access->childCount() && !row; ++c)
            if (QAccessibleInterface* child = access->child(c); child && child->text(QAccessible::Name) == item->text())
                row = child;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->parent(), access);
        EXPECT_EQ(access->child(access->indexOfChild(row)), row) << "the same row each time it is asked for";
        const QRect logical = list.visualItemRect(item);
        const QRectF device(QPointF(list.viewport()->mapToGlobal(logical.topLeft())) * factor(),
                            QSizeF(logical.size()) * factor());
        const QRect extent = row->rect();
        EXPECT_NEAR(extent.left(), device.left(), 1);
        EXPECT_NEAR(extent.top(), device.top(), 1);
        EXPECT_NEAR(extent.right() + 1, device.right(), 1);
        EXPECT_NEAR(extent.bottom() + 1, device.bottom(), 1);
        EXPECT_EQ(access->childAt(extent.center().x(), extent.center().y()), row);
    }

    QAccessibleInterface* before = access->child(0);
    ASSERT_NE(before, nullptr);
    list.clear();
    list.addItems({"far.txt"});
    // What Qt tells the list's interface when a screen reader listens (the offscreen platform has none).
    ASSERT_NE(access->tableInterface(), nullptr);
    QAccessibleTableModelChangeEvent reset(&list, QAccessibleTableModelChangeEvent::ModelReset);
    access->tableInterface()->modelChange(&reset);
    EXPECT_FALSE(before->isValid()) << "a row of the list before it changed";
    EXPECT_TRUE(before->rect().isNull());
    QAccessibleInterface* now = nullptr;
    for (int c = 0; c < access->childCount() && !now; ++c)
        if (QAccessibleInterface* child = access->child(c); child && child->text(QAccessible::Name) == "far.txt")
            now = child;
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->isValid());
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
