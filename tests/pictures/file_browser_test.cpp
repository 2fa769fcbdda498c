// The file browser on Form2: it opens at the home folder with the person's bitmaps and notes, its lists cascade,
// a double-click starts the right program with the file as one argument, and folders that cannot be read keep
// the last good listing.

#include "platform/colour.h"
#include "tests/pictures/pictures_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QTest>

namespace klunk::test {
namespace {

using FileBrowserTest = PicturesFixture;

// A double-click on the one item of `list` whose text is `text` (exactly, or at its end for the folder list).
void DoubleClickItem(QListWidget* list, const QString& text, Qt::MatchFlags match = Qt::MatchExactly)
{
    const QList<QListWidgetItem*> found = list->findItems(text, match);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->doItemsLayout();  // the view lays its items out lazily; the click needs their places now
    list->scrollToItem(found[0]);
    QCoreApplication::processEvents();
    // Near the item's left end: a long name reaches past the list's right edge.
    const QRect place = list->visualItemRect(found[0]);
    const QPointF at(place.left() + 4, place.center().y());
    QWidget* viewport = list->viewport();
    ASSERT_TRUE(viewport->rect().contains(at.toPoint())) << text.toStdString();
    // Press, release, double-click, release: the order the desktop delivers a double-click in.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
}

TEST_F(FileBrowserTest, OpensAtTheHomeFolderWithBitmapsAndNotes)
{
    for (const char* name : {"bear.bmp", "NOTE.TXT", "shopping.txt", "budget.doc", "fenwix.dat", ".secret.txt"})
        writeFile(inHome(name));
    ASSERT_TRUE(QDir(homeFolder()).mkdir("letters"));
    Form2& f2 = SecondForm();
    f2.canvas().resize(f2.width(), f2.height());
    f2.canvas().filledRectangle(0, 0, 50, 50, colours::Yellow);  // left from an earlier role
    f2.canvas().setFontPointSize(28.8);
    f2.setCursor(Qt::WaitCursor);
    f2.Image1->show();
    MainForm().showCovering();

    OpenFileBrowser();

    EXPECT_TRUE(f2.isVisible());
    EXPECT_FALSE(MainForm().isVisible());
    for (QWidget* list : std::initializer_list<QWidget*>{f2.Drive1, f2.Dir1, f2.File1})
        EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(f2.Image1->isVisible());
    EXPECT_FALSE(f2.Text1->isVisible());
    EXPECT_EQ(f2.Drive1->drive(), DriveOf(homeFolder()));
    EXPECT_EQ(f2.Dir1->path(), homeFolder());
    EXPECT_EQ(f2.File1->path(), homeFolder());
    EXPECT_EQ(f2.File1->pattern(), "*.bmp;*.txt");
    EXPECT_EQ(f2.File1->names(), (QStringList{"bear.bmp", "NOTE.TXT", "shopping.txt"}));
    EXPECT_FALSE(f2.Dir1->findItems("letters", Qt::MatchEndsWith).isEmpty()) << "subfolders are listed";
    EXPECT_DOUBLE_EQ(f2.canvas().font().pointSizeF(), f2.designFontSize);
    EXPECT_EQ(f2.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f2.canvas().point(10, 10), colours::Black) << "the window is cleared";
}

TEST_F(FileBrowserTest, ReopeningStartsAgainAtTheHomeFolder)
{
    ASSERT_TRUE(QDir(homeFolder()).mkdir("elsewhere"));
    writeFile(inHome("elsewhere/far.txt"));
    writeFile(inHome("near.txt"));
    OpenFileBrowser();
    Form2& f2 = SecondForm();
    ASSERT_TRUE(f2.Dir1->setPath(inHome("elsewhere")));
    EXPECT_EQ(f2.File1->names(), QStringList{"far.txt"}) << "a folder change lists that folder's files";
    f2.File1->setPattern("*.doc");
    Form2Click();

    OpenFileBrowser();

    EXPECT_EQ(f2.Dir1->path(), homeFolder());
    EXPECT_EQ(f2.File1->path(), homeFolder());
    EXPECT_EQ(f2.File1->names(), QStringList{"near.txt"});
}

TEST_F(FileBrowserTest, DriveShowsItsCurrentFolderAndEnterReadsItAgain)
{
    ASSERT_TRUE(QDir(homeFolder()).mkdir("current"));
    writeFile(inHome("current/one.txt"));
    QDir::setCurrent(inHome("current"));
    Form2& f2 = SecondForm();
    f2.File1->setPattern("*.txt");

    f2.Drive1->setDrive(homeFolder());
    EXPECT_EQ(f2.Dir1->path(), inHome("current")) << "the drive's current folder";
    EXPECT_EQ(f2.File1->names(), QStringList{"one.txt"});

    writeFile(inHome("current/two.txt"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(f2.Drive1, &enter);
    EXPECT_EQ(f2.File1->names(), (QStringList{"one.txt", "two.txt"}));
}

TEST_F(FileBrowserTest, DoubleClickOnAFolderOpensIt)
{
    ASSERT_TRUE(QDir(homeFolder()).mkdir("pics"));
    writeFile(inHome("pics/a.bmp"));
    OpenFileBrowser();
    Form2& f2 = SecondForm();
    DoubleClickItem(f2.Dir1, "pics", Qt::MatchEndsWith);
    EXPECT_EQ(f2.Dir1->path(), inHome("pics"));
    EXPECT_EQ(f2.File1->names(), QStringList{"a.bmp"});
}

// The folder list is 81 pixels wide: however deep the folder, its subfolders' names start a blank in, and each
// item names its folder whole in its tooltip.
TEST_F(FileBrowserTest, DeepFolderKeepsItsSubfoldersNamesInView)
{
    const QString deep = inHome("a/b/c/d/e/f");
    ASSERT_TRUE(QDir().mkpath(deep + "/household receipts"));
    Form2& f2 = SecondForm();
    ASSERT_TRUE(f2.Dir1->setPath(deep));
    const QList<QListWidgetItem*> found = f2.Dir1->findItems("household receipts", Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->text(), " household receipts");
    EXPECT_EQ(found[0]->toolTip(), "household receipts");
    // The chain of open folders down to "f" stands flush.
    for (int row = 0; row + 1 < f2.Dir1->count(); ++row)
        EXPECT_FALSE(f2.Dir1->item(row)->text().startsWith(' ')) << f2.Dir1->item(row)->text().toStdString();
    EXPECT_EQ(f2.Dir1->currentItem()->toolTip(), "f");
}

TEST_F(FileBrowserTest, FolderThatCannotBeReadKeepsTheLastGoodListing)
{
    writeFile(inHome("kept.txt"));
    Form2& f2 = SecondForm();
    f2.File1->setPattern("*.txt");
    ASSERT_TRUE(f2.Dir1->setPath(homeFolder()));
    const QStringList before = f2.File1->names();

    EXPECT_FALSE(f2.Dir1->setPath(inHome("gone")));
    EXPECT_FALSE(f2.File1->setPath(inHome("kept.txt")));

    ASSERT_EQ(services.messages.asked.size(), 2u);
    EXPECT_TRUE(services.messages.asked[0].text.contains(inHome("gone")));
    EXPECT_EQ(f2.Dir1->path(), homeFolder());
    EXPECT_EQ(f2.File1->path(), homeFolder());
    EXPECT_EQ(f2.File1->names(), before);
}

struct OpenCase {
    const char* label;
    const char* folder;  // under the home folder; "" for the home folder itself
    const char* fileName;
    const char* program;  // what the recording launcher starts
};

class FileBrowserOpenTest : public PicturesFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(FileBrowserOpenTest, DoubleClickStartsTheViewerWithTheFileAsOneArgument)
{
    const OpenCase& c = GetParam();
    services.launcher.installed = {"mousepad", "mtpaint"};
    const QString folder = QString(c.folder).isEmpty() ? homeFolder() : inHome(c.folder);
    QDir().mkpath(folder);
    writeFile(QDir(folder).filePath(c.fileName));
    Form2& f2 = SecondForm();
    f2.showCovering();
    f2.File1->show();
    f2.File1->setPattern("*.bmp;*.txt;*.pcx");
    ASSERT_TRUE(f2.File1->setPath(folder));

    DoubleClickItem(f2.File1, c.fileName);

    EXPECT_TRUE(services.messages.asked.empty());
    ASSERT_EQ(services.launcher.started.size(), 1u);
    EXPECT_EQ(services.launcher.started[0].path, QString("/usr/bin/") + c.program);
    EXPECT_EQ(services.launcher.started[0].arguments, QStringList{QDir(folder).filePath(c.fileName)});
    EXPECT_TRUE(f2.isVisible()) << "the browser stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileBrowserOpenTest,
    ::testing::Values(OpenCase{"note", "", "shopping.txt", "mousepad"}, OpenCase{"bitmap", "", "bear.bmp", "mtpaint"},
                      OpenCase{"pcx", "old", "scan.pcx", "mtpaint"},
                      OpenCase{"blanks", "my notes", "to do.txt", "mousepad"},
                      OpenCase{"quotes_and_shell_characters", "a \"b\" $(x)", "it's `id`; ls.txt", "mousepad"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileBrowserTest, FileInTheRootFolderGetsOneSeparator)
{
    services.launcher.installed = {"mousepad"};
    Form2& f2 = SecondForm();
    ASSERT_TRUE(f2.File1->setPath("/"));
    // The root may hold no notes at all; the path is what matters, so the name is put on the list by hand.
    f2.File1->addItem("a.txt");
    f2.File1->setCurrentRow(f2.File1->count() - 1);
    File1DblClick();
    ASSERT_EQ(services.launcher.started.size(), 1u);
    EXPECT_EQ(services.launcher.started[0].arguments, QStringList{"/a.txt"});
}

TEST_F(FileBrowserTest, NameWithoutAViewerGivesAMessageAndStartsNothing)
{
    services.launcher.installed = {"mousepad", "mtpaint"};
    writeFile(inHome("NOTE.TXT"));
    Form2& f2 = SecondForm();
    f2.showCovering();
    f2.File1->show();
    f2.File1->setPattern("*.txt");
    ASSERT_TRUE(f2.File1->setPath(homeFolder()));
    ASSERT_EQ(f2.File1->names(), QStringList{"NOTE.TXT"}) << "listed: the pattern ignores case";

    DoubleClickItem(f2.File1, "NOTE.TXT");

    EXPECT_TRUE(services.launcher.started.empty());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.contains("NOTE.TXT"));
}

TEST_F(FileBrowserTest, ViewerThatIsNotInstalledIsNamedInAMessage)
{
    services.launcher.installed = {"mousepad"};  // no paint program, not even xdg-open
    writeFile(inHome("scan.pcx"));
    Form2& f2 = SecondForm();
    f2.File1->setPattern("*.pcx");
    ASSERT_TRUE(f2.File1->setPath(homeFolder()));
    f2.File1->setCurrentRow(0);

    File1DblClick();

    EXPECT_TRUE(services.launcher.started.empty());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.contains("paint program"));
}

TEST_F(FileBrowserTest, ClosedByTheDesktopGoesBackHome)
{
    ASSERT_TRUE(QDir(homeFolder()).mkdir("away"));
    QDir::setCurrent(inHome("away"));
    Form2& f2 = SecondForm();
    f2.loaded = true;
    f2.showCovering();
    MainForm().hide();

    f2.close();

    EXPECT_FALSE(f2.isVisible());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_EQ(QDir::currentPath(), homeFolder());
    EXPECT_EQ(f2.Drive1->drive(), DriveOf(homeFolder()));
    EXPECT_FALSE(f2.loaded) << "its next use loads it afresh";
}

}  // namespace
}  // namespace klunk::test

namespace klunk::test {
namespace {

// The lists a screen reader names and Tab reaches in reading order: folders, drive, files; the keys start in the
// files.
TEST_F(FileBrowserTest, TabReachesEveryListByName)
{
    writeFile(inHome("bear.bmp"));
    MainForm().showCovering();
    OpenFileBrowser();
    Form2& f2 = SecondForm();
    QApplication::setActiveWindow(&f2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f2));
    EXPECT_EQ(QApplication::focusWidget(), f2.File1);
    // Once round: the window itself, which a click or Esc leaves, may take a turn.
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (at == &f2)
            continue;
        reached << at->accessibleName();
        EXPECT_FALSE(at->toolTip().isEmpty()) << at->accessibleName().toStdString();
    }
    EXPECT_EQ(reached, (QStringList{"Folders", "Drive", "Files"}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f2.File1)->role(), QAccessible::List);
}

}  // namespace
}  // namespace klunk::test
