/*
 * Runs the program's start from the first message to the loaded budget, with scripted answers in
 * place of a person. StartUp and ChooseMonth wait in the event loop for a press on the month menu,
 * so a test must queue its answers and schedule its press before calling them. Afterwards it reads
 * the outcome from the globals, the windows, the recorded settings, the messages asked and the
 * files in the temporary home folder. A recorded HomeDir makes a run a later one; without it the
 * run counts as the first. Ending the program shows up as a ProgramEnded exception.
 */
#include "budgetfiles/gui/month_chooser.h"
#include "budgetfiles/month_menu.h"
#include "shell/gui/startup.h"
#include "tests/shell/shell_fixture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace klunk::test {
namespace {

// Adds the scripting that StartUp needs to the fresh program of ShellFixture: a delayed menu
// press, a queue of answers that allows for the screen's width, and a search through the messages
// asked.
class StartUpTest : public ShellFixture {
protected:
    // Schedules a press on one half of a menu row, delivered once the chooser waits.
    void pickLater(int row, bool rightHalf)
    {
        // The row and half are captured by value because the press happens after pickLater has
        // returned.
        QTimer::singleShot(0, [row, rightHalf] { PressMonthMenu(row, rightHalf); });
    }
    // The limit is strict: a screen exactly 640 wide gets no reminder. The tests run on screens of
    // several sizes, so the number of messages differs between runs.
    bool reminderExpected() const { return QGuiApplication::primaryScreen()->geometry().width() > 640; }
    // Answers the reminder (when the screen shows it), then the given answers.
    void script(std::initializer_list<Answer> answers)
    {
        // Answers are used up in the order they were queued, so the reminder's must come first; a
        // missing or surplus one would shift all those behind it to the wrong question.
        if (reminderExpected())
            services.messages.answers.push_back(Answer::Ok);
        for (Answer a : answers)
            services.messages.answers.push_back(a);
    }
    // Compares only the beginning of each text, so a caller can leave out the parts that vary,
    // such as a path.
    bool askedText(const QString& start) const
    {
        for (const auto& r : services.messages.asked)
            if (r.text.startsWith(start))
                return true;
        return false;
    }
};

TEST_F(StartUpTest, FirstRunRecordsHomeAndLoadsDefaultBudget)
{
    // Picking the default budget in the right half asks for a single confirmation, so one Yes
    // after the registry message is enough.
    script({Answer::Ok /* registry */, Answer::Yes /* confirm */});
    pickLater(6, true);
    StartUp();

    const auto pairs = services.settings.sections["Home"];
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, "HomeDir");
    // The folder is recorded as the file system's bytes, hence the comparison with an encoded name
    // and not with a QString.
    EXPECT_EQ(pairs[0].second, QFile::encodeName(QDir::toNativeSeparators(home.path())));
    EXPECT_TRUE(askedText("System Registry Updated.  You will not see \rthis box again"));
    EXPECT_EQ(G().HomePath, homePath());
    EXPECT_EQ(G().OpenedFile, "fenwix.dat");
    EXPECT_EQ(G().MonthName, "Default");
    EXPECT_DOUBLE_EQ(G().ledger.IncomeTotal, 2690.0);
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 1859.99);
    // The balance is income less expenses: 2690.00 - 1859.99 = 830.01. Other tests use this figure
    // as the sign that the default budget's numbers were loaded.
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
    EXPECT_EQ(MainForm().Text2->text(), "Waiting Beary Patiently. File fenwix.dat");
    EXPECT_TRUE(MainForm().Text1->text().isEmpty());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(MainForm().Picture13->isEnabled());
}

TEST_F(StartUpTest, LaterRunKeepsRecordedHomeFromAnotherFolder)
{
    // With the home folder already recorded there is no registry message, so the script below
    // holds only the confirmation.
    services.settings.write("Home", "HomeDir", home.path());
    QTemporaryDir elsewhere;
    // The current folder holds no budget here, so the load can succeed only through the recorded
    // path. The folder is removed when the test body ends, and TearDown then returns to the old
    // folder by its absolute path.
    QDir::setCurrent(elsewhere.path());
    script({Answer::Yes});
    pickLater(6, true);
    StartUp();

    EXPECT_FALSE(askedText("System Registry Updated."));
    EXPECT_EQ(services.settings.sections["Home"][0].second, QFile::encodeName(home.path()));
    EXPECT_EQ(G().HomePath, homePath());
    EXPECT_DOUBLE_EQ(G().ledger.IncomeTotal, 2690.0);
}

// A settings store that cannot be written: the person is told so, once, instead of the success message, and
// the run goes on in the current folder.
TEST_F(StartUpTest, UnwritableSettingsAreReportedInsteadOfTheRegistryMessage)
{
    // Must be set before StartUp, which tries to record the home folder during the run.
    services.settings.failWrites = true;
    script({Answer::Ok /* cannot save */, Answer::Yes /* confirm */});
    pickLater(6, true);
    StartUp();

    EXPECT_FALSE(askedText("System Registry Updated."));
    int told = 0;
    // Counted, where askedText would do for a plain yes or no, because a second report would also
    // be wrong.
    for (const auto& r : services.messages.asked)
        told += r.text.startsWith("The setting could not be saved") ? 1 : 0;
    EXPECT_EQ(told, 1);
    // An empty home path leaves file names relative to the current folder, which SetUp made the
    // temporary home, so the default budget is still found.
    EXPECT_EQ(G().HomePath, "");
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
}

// A home folder whose name is not valid UTF-8 is recorded as the file system's bytes, so the first run and
// every later one, started from anywhere, find the budget files in it.
class ByteNamedHomeTest : public StartUpTest {
protected:
    void SetUp() override
    {
        // The base must run first: it puts fenwix.dat into the home folder, from where it is
        // copied below.
        StartUpTest::SetUp();
        // Neither byte is valid here in UTF-8: e9 would need continuation bytes after it, and ff
        // does not occur in UTF-8 at all. The space also ends the first hex escape. The name stays
        // in a std::string because a round trip through QString could change it.
        m_folder = home.path().toStdString() + "/caf\xe9 \xff";
        std::filesystem::create_directory(m_folder);
        std::filesystem::copy_file(home.path().toStdString() + "/fenwix.dat", m_folder + "/fenwix.dat");
    }
    std::string m_folder;
};

TEST_F(ByteNamedHomeTest, FirstRunRecordsTheBytes)
{
    // Calls the system directly with the raw bytes, as QDir::setCurrent would take the name as a
    // QString.
    ASSERT_EQ(::chdir(m_folder.c_str()), 0);
    script({Answer::Ok /* registry */, Answer::Yes /* confirm */});
    pickLater(6, true);
    StartUp();
    // The recorded folder has no slash at its end, while HomePath gets one so that a file name can
    // be appended directly.
    EXPECT_EQ(services.settings.sections["Home"][0].second.toStdString(), m_folder);
    EXPECT_EQ(G().HomePath, m_folder + "/");
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
}

TEST_F(ByteNamedHomeTest, LaterRunFromElsewhereMakesAndLoadsAMonth)
{
    services.settings.write("Home", "HomeDir", QByteArray::fromStdString(m_folder));
    // A month takes two answers: the first confirms the pick, the second chooses the monthly
    // budget over the spend-down sheet.
    script({Answer::Yes, Answer::Yes});
    pickLater(0, true);
    StartUp();
    EXPECT_EQ(G().HomePath, m_folder + "/");
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/fenwix.jul"));
    // The new July file starts with the default budget's figures, so the balance is the same.
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
}

TEST_F(StartUpTest, DeclinedPickLoadsDefaultBudget)
{
    services.settings.write("Home", "HomeDir", home.path());
    script({Answer::No});
    // Row 2, left half, is March. The left halves hold January to June and the right halves July
    // to December, so row r stands for month r + 1 on the left and r + 7 on the right.
    pickLater(2, false);
    StartUp();

    EXPECT_EQ(G().OpenedFile, "fenwix.dat");
    EXPECT_EQ(G().MonthName, "March");  // kept from the declined pick
    EXPECT_EQ(MainForm().Text2->text(), "Waiting Beary Patiently. File fenwix.dat");
}

TEST_F(StartUpTest, MonthPickCreatesMonthlyFileFromDefault)
{
    services.settings.write("Home", "HomeDir", home.path());
    script({Answer::Yes, Answer::Yes});
    pickLater(0, true);
    StartUp();

    EXPECT_EQ(G().OpenedFile, "fenwix.jul");
    EXPECT_EQ(G().MonthName, "July");
    EXPECT_TRUE(QFile::exists(home.filePath("fenwix.jul")));
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
    // The second Yes asked for a monthly budget, so the spend-down mode must stay off.
    EXPECT_EQ(G().SpendDownMode, 0);
}

// Last year's July (the clock says March 2026): the status box names its year before anything is changed.
TEST_F(StartUpTest, AMonthOfAnEarlierYearIsNamedWithItsYear)
{
    services.settings.write("Home", "HomeDir", home.path());
    // The file has to exist before the pick; otherwise July would be made from the default budget,
    // as in the test above.
    QFile july(home.filePath("fenwix.jul"));
    ASSERT_TRUE(july.open(QIODevice::WriteOnly));
    july.write("h\r\nBudget for July\r\n0\r\nh\r\n07-01-2025\r\n0\r\ni\r\nPay\r\n10\r\n");
    // Closing writes out what QFile still buffers, so StartUp reads the whole file.
    july.close();
    script({Answer::Yes, Answer::Yes});
    pickLater(0, true);
    StartUp();
    EXPECT_EQ(G().OpenedFile, "fenwix.jul");
    EXPECT_EQ(MainForm().Text2->text(), "Waiting Beary Patiently. File fenwix.jul of July 2025");
}

TEST_F(StartUpTest, SpendDownWithoutMonthBudgetEnds)
{
    services.settings.write("Home", "HomeDir", home.path());
    // The No to the second question asks for February's spend-down sheet, which needs a February
    // budget that this home folder does not have.
    script({Answer::Yes, Answer::No});
    pickLater(1, false);
    EXPECT_THROW(StartUp(), ProgramEnded);
    EXPECT_TRUE(askedText("Budget for that month does not exist.\rFirst create a budget, then a spendown file!"));
    EXPECT_EQ(services.messages.asked.back().icon, Icon::Critical);
    // The refusal must come before the sheet is created, so no file may be left behind.
    EXPECT_FALSE(QFile::exists(home.filePath("spnd.feb")));
}

// A folder KLUNK cannot write is refused on the first run, before anything is recorded: recorded, it would stay
// the home folder, and no budget could be kept there. (Folder permissions do not bind root; the test runs again
// as an unprivileged user.)
TEST_F(StartUpTest, ReadOnlyFolderIsRefusedOnTheFirstRun)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    // Kept so that the folder can be made writable again before the checks: an ASSERT that fails
    // leaves the test at once, and the temporary folder must still be removable.
    const auto writable = std::filesystem::status(home.path().toStdString()).permissions();
    // Read and execute remain, so the folder can be entered and its files read, but nothing can be
    // created in it.
    std::filesystem::permissions(home.path().toStdString(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Set directly and not through script(), because the refusal comes before the screen reminder:
    // one message in all, whatever the screen's width.
    services.messages.answers = {Answer::Ok};
    EXPECT_THROW(StartUp(), ProgramEnded);
    std::filesystem::permissions(home.path().toStdString(), writable);
    EXPECT_TRUE(services.settings.sections["Home"].empty());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    const MessageRequest& r = services.messages.asked[0];
    EXPECT_TRUE(r.text.startsWith("KLUNK cannot keep its budgets in the folder\r" + home.path() + "\r"))
        << r.text.toStdString();
    EXPECT_EQ(r.icon, Icon::Critical);
}

// A month file that cannot be read is named, as what it is, and the month menu comes back: another month can be
// picked and the program goes on. What is there is left as it is.
struct UnreadableMonthCase {
    // One kind of thing that can stand where a month file is expected. The function make puts it
    // at the given path, and says is a piece of the message that must describe it. A plain
    // function pointer is enough because the lambdas in the table capture nothing.
    const char* name;
    void (*make)(const std::string& path);
    const char* says;
    const char* file = "fenwix.jan";  // January's budget, or its spend-down sheet
};

// GoogleTest finds this by its name and signature and uses it to print the parameter. Without it
// the struct would be shown as raw bytes, pointers included.
void PrintTo(const UnreadableMonthCase& c, std::ostream* os)
{
    *os << c.name;
}

// StartUpTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnreadableMonthTest : public StartUpTest, public ::testing::WithParamInterface<UnreadableMonthCase> {};

TEST_P(UnreadableMonthTest, NamedThenTheMonthMenuComesBack)
{
    services.settings.write("Home", "HomeDir", home.path());
    const std::string path = homePath() + GetParam().file;
    GetParam().make(path);
    // The name of the file decides the answer to the second question: No leads to the spend-down
    // sheet, Yes to the monthly budget.
    const bool sheet = std::string_view(GetParam().file).starts_with("spnd");
    script({Answer::Yes /* jan */, sheet ? Answer::No : Answer::Yes /* monthly */, Answer::Ok /* cannot be read */,
            Answer::Yes /* the default budget */});
    // Each pick is made once the menu waits for one.
    std::vector<std::pair<int, bool>> picks = {{6, true}, {0, false}};
    int menus = 0;
    // A repeating timer, because the menu is used twice in one StartUp and a single shot could
    // serve only the first.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Ticks that come while the menu is not waiting, for instance before it is up or while a
        // pick is being handled, are skipped and the pick is kept for a later one.
        if (!MonthMenuListens() || picks.empty())
            return;
        ++menus;
        // Picks are taken from the back, so January (row 0, left) goes first and the default
        // budget (row 6, right) second. The pair is copied, so it stays valid after pop_back.
        const auto [row, right] = picks.back();
        picks.pop_back();
        PressMonthMenu(row, right);
    });
    watch.start(1);
    StartUp();

    // One menu for January and one after the failure; a count of 1 would mean that the menu did
    // not come back.
    EXPECT_EQ(menus, 2);
    const auto said = std::find_if(services.messages.asked.begin(), services.messages.asked.end(),
                                   [](const MessageRequest& r) { return r.icon == Icon::Critical; });
    ASSERT_NE(said, services.messages.asked.end());
    EXPECT_TRUE(said->text.contains(QString::fromStdString(path))) << said->text.toStdString();
    EXPECT_TRUE(said->text.contains(GetParam().says)) << said->text.toStdString();
    EXPECT_EQ(G().OpenedFile, "fenwix.dat");
    EXPECT_EQ(G().SpendDownMode, 0);  // the sheet that could not be read leaves no spend-down mode behind
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(MainForm().Picture13->isEnabled());
    std::error_code ec;
    // symlink_status looks at the link itself and not at its target, so this also fails if a link
    // was replaced by a regular file.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)));
}

// These cases need more than a check that the file opens: reading a named pipe waits for a writer,
// and /dev/zero never comes to an end. The loop is a link to its own name, resolved in its own
// folder. The last row overrides the default file name to reach the spend-down sheet.
INSTANTIATE_TEST_SUITE_P(
    StartUp, UnreadableMonthTest,
    ::testing::Values(
        UnreadableMonthCase{"named_pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "a named pipe"},
        UnreadableMonthCase{"link_to_a_device",
                            [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, "a device"},
        UnreadableMonthCase{"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder"},
        UnreadableMonthCase{"link_to_nothing",
                            [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
                            ".gone\", which leads to no file"},
        UnreadableMonthCase{"link_loop", [](const std::string& p) { std::filesystem::create_symlink("fenwix.jan", p); },
                            "a link that leads round in a loop"},
        UnreadableMonthCase{"spend_down_sheet_folder",
                            [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder",
                            "spnd.jan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, ReminderCancelEndsBeforeAnythingElse)
{
    if (!reminderExpected())
        GTEST_SKIP() << "no reminder on a screen this narrow";
    services.settings.write("Home", "HomeDir", home.path());
    // Cancel is the only answer queued, and the count below shows that neither the month menu's
    // confirmation nor anything else was asked after it.
    services.messages.answers = {Answer::Cancel};
    EXPECT_THROW(StartUp(), ProgramEnded);
    ASSERT_EQ(services.messages.asked.size(), 1u);
    const MessageRequest& r = services.messages.asked[0];
    EXPECT_EQ(r.title, "Screen Mode Reminder");
    EXPECT_EQ(r.buttons, Buttons::OkCancel);
    EXPECT_EQ(r.icon, Icon::Question);
    EXPECT_EQ(r.text, "This program will run in any Windows screen size,\rbut looks best in '640x480' mode.  Click "
                      "cancel to\rchange screen mode, or 'OK' to proceed");
}

TEST_F(StartUpTest, ClickOnIntroShowsMainWindowEarlyAndStartUpCompletes)
{
    services.settings.write("Home", "HomeDir", home.path());
    // Connects the windows' handlers, which the timer below calls directly.
    WireMainWindow();
    script({Answer::Yes});
    pickLater(6, true);
    bool clicked = false;
    bool mainShownEarly = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Waits for the moment when the intro screen shows its waking text; the clicked flag keeps
        // later ticks from clicking again.
        if (!clicked && SecondForm().Text1->isVisible() && SecondForm().Text1->text().contains("Waking")) {
            clicked = true;
            SecondForm().handlers().click();
            // Read right after the click, because once StartUp has returned the main window is
            // visible in either case.
            mainShownEarly = MainForm().isVisible() && !SecondForm().isVisible();
        }
    });
    watch.start(0);
    StartUp();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(mainShownEarly);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_EQ(MainForm().Picture2->pos(), MainForm().Picture1->pos() + QPoint(252, 152));
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 830.01);
    EXPECT_TRUE(MainForm().Picture13->isEnabled());
}

TEST_F(StartUpTest, EscOnMainWindowEnds)
{
    WireMainWindow();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    // The handler is called directly, so the exception reaches the test without passing through
    // Qt's event delivery, which does not support exceptions thrown by handlers.
    EXPECT_THROW(MainForm().handlers().key(&esc), ProgramEnded);
}

struct ChooserCase {
    const char* name;
    int row;
    bool right;
    std::vector<Answer> answers;
    const char* file;  // nullptr: declined
    const char* monthName;
};

void PrintTo(const ChooserCase& c, std::ostream* os)
{
    *os << c.name;
}

// Tests ChooseMonth alone, without the messages that StartUp shows around it, so the answers hold
// only what the menu itself asks.
class ChooserTest : public ShellFixture, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserTest, Outcome)
{
    const ChooserCase& c = GetParam();
    for (Answer a : c.answers)
        services.messages.answers.push_back(a);
    QTimer::singleShot(0, [&c] { PressMonthMenu(c.row, c.right); });
    // A declined pick is an empty optional, which differs from an optional holding an empty name.
    EXPECT_EQ(ChooseMonth(), c.file ? std::optional<std::string>(c.file) : std::nullopt);
    EXPECT_EQ(G().MonthName, c.monthName);
    // Choosing a month leaves the intro window in front; showing the main window is left to the
    // later steps of the start.
    EXPECT_TRUE(SecondForm().isVisible());
    EXPECT_FALSE(MainForm().isVisible());
}

// The halves of the last row differ: the left one asks whether a monthly budget is wanted, so No
// gives spnd.dat, while the right one goes straight to fenwix.dat. In the last case Cancel brings
// up the question about quitting, and the No to that counts as a declined pick.
INSTANTIATE_TEST_SUITE_P(
    Shell, ChooserTest,
    ::testing::Values(ChooserCase{"month_yes_yes", 2, false, {Answer::Yes, Answer::Yes}, "fenwix.mar", "March"},
                      ChooserCase{"month_yes_no", 5, true, {Answer::Yes, Answer::No}, "spnd.dec", "December"},
                      ChooserCase{
                          "default_left_yes_yes", 6, false, {Answer::Yes, Answer::Yes}, "fenwix.dat", "Default"},
                      ChooserCase{"default_left_yes_no", 6, false, {Answer::Yes, Answer::No}, "spnd.dat", "Default"},
                      ChooserCase{"default_right_not_asked", 6, true, {Answer::Yes}, "fenwix.dat", "Default"},
                      ChooserCase{"declined", 3, true, {Answer::No}, nullptr, "October"},
                      ChooserCase{"cancel_then_no", 4, false, {Answer::Cancel, Answer::No}, nullptr, "May"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellFixture, ConfirmationTextsAndButtons)
{
    // Cancel leads to the question about quitting, and the Yes there ends the program, hence two
    // messages and the exception.
    services.messages.answers = {Answer::Cancel, Answer::Yes};
    EXPECT_THROW(ConfirmChoice("fenwix.dat"), ProgramEnded);
    ASSERT_EQ(services.messages.asked.size(), 2u);
    const MessageRequest& confirm = services.messages.asked[0];
    EXPECT_EQ(confirm.text, "You have selected fenwix.dat\n\rIs this O. K.");
    EXPECT_EQ(confirm.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(confirm.defaultButton, Answer::No);
    EXPECT_EQ(confirm.icon, Icon::Question);
    const MessageRequest& quit = services.messages.asked[1];
    EXPECT_EQ(quit.text, "Are you sure you want to quit\rwithout saving?");
    EXPECT_EQ(quit.buttons, Buttons::YesNo);
    EXPECT_EQ(quit.defaultButton, Answer::Yes);
}

TEST_F(ShellFixture, PressesOutsideAPickOrAfterTheChooserDoNothing)
{
    Form1& f = MainForm();
    const double wr = f.canvas().textWidth(QString::fromLatin1(kMenuRows[0].data()));
    const int centre = f.width() / 2;
    const int top = f.designOrigin().y();  // the menu stands in the design's area
    // Only switches the menu to listening and does not wait as ChooseMonth does, so the presses
    // can be made one after another without a timer.
    ListenForMonthPick();
    MonthMenuMousePress(centre, top + 108);                    // the centre line
    MonthMenuMousePress(centre + 5, top + 120);                // between two bands
    MonthMenuMousePress(int(centre + wr / 2 + 2), top + 108);  // right of the right column
    EXPECT_TRUE(MonthMenuListens());
    EXPECT_TRUE(services.messages.asked.empty());

    services.messages.answers = {Answer::Yes};
    // A quarter of the row's width right of the centre is the middle of the right half. The height
    // is the one used for the ignored presses above, so only the horizontal place makes this one
    // count.
    MonthMenuMousePress(int(centre + wr / 4), top + 108);
    EXPECT_EQ(MonthPick(), "jul");
    EXPECT_FALSE(MonthMenuListens());
    // The same row's left half would be January, so a menu still listening would change the pick
    // or ask again.
    MonthMenuMousePress(int(centre - wr / 4), top + 108);
    EXPECT_EQ(MonthPick(), "jul");
    EXPECT_EQ(services.messages.asked.size(), 1u) << "no confirmation once the pick is answered";
}

}  // namespace
}  // namespace klunk::test
