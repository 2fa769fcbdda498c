/*
 * Drives whole saves through the real save routine, with scripted answers and a scripted menu pick
 * in place of a person. Each test prepares the ledger and globals, queues the answers in the order
 * the boxes appear, sets the pick and then calls SaveBudget. The results are read from three
 * places: the bytes on disk, the recorded messages and the global state. A second fixture adds a
 * file from last year, so that the same path also reaches the year question.
 */
#include "budgetfiles/gui/load_budget.h"
#include "budgetfiles/gui/save_budget.h"
#include "tests/ledger/session_fixture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace klunk::test {
namespace {

class SaveSession : public SessionFixture {
protected:
    // Gives empty bytes for a file that cannot be opened, so a missing file and an empty one look
    // alike. Tests that need to know whether a file is there use QFile::exists.
    QByteArray fileBytes(const QString& name) const
    {
        QFile f(home.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SaveSession, SavesToMarchAndLoadsTheSameAgain)
{
    setLedger({{'i', "Wages", "2000"}, {'i', "Gift", ""}, {'e', "Rent", "750.25"}});
    G().MonthName = "January";  // loaded January; saving to March stamps March
    // The first answer confirms the pick, the second chooses a monthly budget. Both must be queued
    // before SaveBudget, which uses them while it runs. Row 2, left half, is March.
    services.messages.answers = {Answer::Yes, Answer::Yes};
    pickWhenAsked(2, false);
    SaveBudget();

    EXPECT_EQ(G().OpenedFile, "fenwix.mar");
    const QByteArray bytes = fileBytes("fenwix.mar");
    // Each ledger row becomes three lines: kind, name and amount, the last two padded to 25
    // characters. Item amounts are right-aligned in the first 8 of those, so "2000" gets four
    // blanks before it and "750.25" two. The empty amount stays blank rather than turning into 0.
    const QByteArray expected = "h\r\nBudget for March         \r\n0                        \r\n"
                                "h\r\n03-07-2026               \r\n0                        \r\n"
                                "i\r\nWages                    \r\n    2000                 \r\n"
                                "i\r\nGift                     \r\n                         \r\n"
                                "e\r\nRent                     \r\n  750.25                 \r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(MainForm().Picture1->isVisible());
    // A copy, taken before the globals are reset, so the reloaded ledger has something independent
    // to be compared with.
    const Ledger saved = G().ledger;

    // The next start picks March and finds the same ledger and totals.
    ResetGlobals();
    // Given again after the reset, so that the load looks in the folder the save wrote to.
    G().HomePath = homePath();
    LoadBudget("fenwix.mar");
    RecomputeTotals(G().ledger);
    // Everything comes back; the headers' "0" returns right-aligned, as loading aligns every amount.
    for (int r = 0; r < kLedgerRows; ++r) {
        const BudgetItem& a = G().ledger.Items[std::size_t(r)];
        const BudgetItem& b = saved.Items[std::size_t(r)];
        EXPECT_EQ(a.Kind, b.Kind) << "row " << r;
        EXPECT_EQ(a.ItemName, b.ItemName) << "row " << r;
        EXPECT_EQ(a.Amount, r < 2 ? FixWidth("       0", kAmountWidth) : b.Amount) << "row " << r;
    }
    // The blank gift adds nothing to the income, and 2000 - 750.25 leaves 1249.75.
    EXPECT_DOUBLE_EQ(G().ledger.IncomeTotal, 2000);
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 1249.75);
}

TEST_F(SaveSession, EmptyLedgerIsSixLines)
{
    setLedger({});
    services.messages.answers = {Answer::Yes, Answer::No};
    pickWhenAsked(0, true);
    SaveBudget();
    EXPECT_EQ(G().OpenedFile, "spnd.jul");
    // The two header rows at three lines each; unused rows are not written.
    EXPECT_EQ(fileBytes("spnd.jul").count("\r\n"), 6);
}

TEST_F(SaveSession, SpendDownLoadedRefusesMonthlyAndSaysWhatToDo)
{
    setLedger({{'i', "Wages", "1"}});
    G().SpendDownMode = 1;
    // These answers ask for fenwix.apr, a monthly file, which spend-down mode refuses. The third
    // message offers just OK, so no third choice is needed.
    services.messages.answers = {Answer::Yes, Answer::Yes};
    pickWhenAsked(3, false);
    SaveBudget();
    EXPECT_FALSE(QFile::exists(home.filePath("fenwix.apr")));
    // The confirmation, the save question, then why nothing was saved and how to save the sheet.
    ASSERT_EQ(services.messages.asked.size(), 3u);
    const MessageRequest& told = services.messages.asked[2];
    EXPECT_EQ(told.buttons, Buttons::Ok);
    EXPECT_EQ(told.icon, Icon::Exclamation);
    EXPECT_TRUE(told.text.startsWith("Nothing was saved."));
    EXPECT_TRUE(told.text.contains("only spend-down sheets"));
    EXPECT_TRUE(told.text.contains("answer 'No'"));
    // Three paragraphs, each one line that the box wraps: no break of its own inside one.
    const QStringList paragraphs = told.text.split("\r\r");
    EXPECT_EQ(paragraphs.size(), 3);
    for (const QString& paragraph : paragraphs)
        EXPECT_FALSE(paragraph.contains('\r') || paragraph.contains('\n')) << paragraph.toStdString();
    // Cleared so that the count below covers the second save alone.
    services.messages.asked.clear();

    services.messages.answers = {Answer::Yes, Answer::No};
    pickWhenAsked(3, false);
    SaveBudget();
    EXPECT_TRUE(QFile::exists(home.filePath("spnd.apr")));
    EXPECT_EQ(services.messages.asked.size(), 2u) << "a spend-down save says nothing more";
}

TEST_F(SaveSession, RightHalfOfDefaultRowSavesNothing)
{
    setLedger({{'i', "Wages", "1"}});
    const QByteArray before = fileBytes("fenwix.dat");
    // One answer is enough: the right half of the default row gives a whole file name, and the
    // save question is not asked for it.
    services.messages.answers = {Answer::Yes};
    pickWhenAsked(6, true);
    // Some other open file, to show that a save which writes nothing leaves this name alone.
    G().OpenedFile = "fenwix.jan";
    SaveBudget();
    EXPECT_EQ(G().OpenedFile, "fenwix.jan");
    EXPECT_EQ(fileBytes("fenwix.dat"), before);
}

TEST_F(SaveSession, SaveQuestionTextAndButtons)
{
    setLedger({});
    services.messages.answers = {Answer::Yes, Answer::Yes};
    // Row 1, right half, is August; any month would do, since the wording does not name it.
    pickWhenAsked(1, true);
    SaveBudget();
    ASSERT_EQ(services.messages.asked.size(), 2u);
    const MessageRequest& q = services.messages.asked[1];
    EXPECT_EQ(q.text, "Do you wish to save a Monthly budget?\rAnswering 'No' will save a spenddown sheet instead.");
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, Answer::Yes);
    EXPECT_EQ(q.icon, Icon::Question);
}

TEST_F(SaveSession, FailedSaveLeavesOldFileAndSaysSo)
{
    setLedger({{'i', "Wages", "1"}});
    // A file in place of the home folder makes every write fail, even for root.
    QFile blocker(home.filePath("notafolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray before = fileBytes("fenwix.dat");
    // The path now runs through a plain file, as in "notafolder/fenwix.dat", which the system
    // cannot open whatever the permissions are. The real fenwix.dat stays outside that path and
    // can be compared afterwards.
    G().HomePath = (home.filePath("notafolder") + "/").toStdString();
    services.messages.answers = {Answer::Yes, Answer::Yes};
    pickWhenAsked(6, false);
    SaveBudget();
    ASSERT_EQ(services.messages.asked.size(), 3u);
    EXPECT_EQ(services.messages.asked[2].icon, Icon::Critical);
    EXPECT_EQ(fileBytes("fenwix.dat"), before);
}

// Saving March of this year (the clock says March 2026) over last March's budget or sheet: the question says what
// happens; Yes keeps last year's file whole in the folder 2025 and saves this one in its place.
struct YearSaveCase {
    const char* name;
    bool monthly;  // the answer to the save question
    const char* question;
};

// SaveSession already brings in the test base class, so just the parameter interface is added;
// TestWithParam would bring in that base a second time.
class YearSaveSession : public SaveSession, public ::testing::WithParamInterface<YearSaveCase> {
protected:
    void SetUp() override
    {
        // This override replaces the inherited set-up, so it has to call it, and first, because
        // the lines below use the home folder and the main form.
        SaveSession::SetUp();
        const YearSaveCase& c = GetParam();
        // The name and amount lines are left unpadded on purpose of the comparison: a file that
        // was loaded and written again would come out padded to 25 characters, so equal bytes mean
        // it was kept as it stood.
        m_old = QByteArray("h\r\nBudget for March\r\n0\r\nh\r\n03-02-2025\r\n0\r\ne\r\nLast year\r\n40\r\n");
        QFile f(home.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m_old);
        setLedger({{'e', "This year", "50"}});
        // The title, open file, unsaved mark and status text all start in a January state, so each
        // test can tell whether the save moved them to March or left them.
        SetItemRow(G().ledger.Items[0], 'h', "Budget for January", "0");  // loaded January
        G().OpenedFile = "fenwix.jan";
        G().UnsavedChanges = true;
        MainForm().Text2->setText(QStringLiteral("Waiting Beary Patiently. File fenwix.jan"));
        if (!c.monthly)
            G().SpendDownMode = 1;
    }
    // Confirms the March pick, answers the save question, then the year question as given.
    void saveAnswering(Answer year)
    {
        // The year question comes last because it depends on the file name, which the first two
        // answers settle.
        services.messages.answers = {Answer::Yes, GetParam().monthly ? Answer::Yes : Answer::No, year};
        pickWhenAsked(2, false);
        SaveBudget();
    }
    // Last year's file exactly as written at set-up.
    QByteArray m_old;
};

TEST_P(YearSaveSession, YesKeepsLastYearsFileInItsYearFolder)
{
    const YearSaveCase& c = GetParam();
    saveAnswering(Answer::Yes);
    ASSERT_EQ(services.messages.asked.size(), 3u);
    const MessageRequest& q = services.messages.asked[2];
    EXPECT_EQ(q.text, QString::fromLatin1(c.question));
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.defaultButton, Answer::Yes);

    // Compared with the bytes from set-up, not with a freshly written budget.
    EXPECT_EQ(fileBytes(QStringLiteral("2025/") + c.name), m_old);
    EXPECT_TRUE(fileBytes(c.name).contains("03-07-2026"));
    EXPECT_TRUE(fileBytes(c.name).contains("This year"));
    EXPECT_EQ(G().OpenedFile, c.name) << "the month saved is the one open now";
    EXPECT_EQ(MainForm().Text2->text(), QStringLiteral("Waiting Beary Patiently. File ") + c.name)
        << "no longer last year's";
    EXPECT_FALSE(G().UnsavedChanges);
}

TEST_P(YearSaveSession, NoChangesNothing)
{
    const YearSaveCase& c = GetParam();
    saveAnswering(Answer::No);
    EXPECT_EQ(fileBytes(c.name), m_old);
    // The folder must not be made before the question is answered, or a No would leave an empty
    // one behind.
    EXPECT_FALSE(QFile::exists(home.filePath("2025")));
    EXPECT_EQ(G().OpenedFile, "fenwix.jan");
    EXPECT_TRUE(G().UnsavedChanges);
    // A save puts the chosen month in the title row, so a refused one has to leave or restore the
    // old title. Otherwise the open January budget would be headed March.
    EXPECT_EQ(name(0), "Budget for January") << "the ledger as it was before the save";
}

TEST_P(YearSaveSession, ATakenNameInTheYearFolderSavesNothingAndSaysSo)
{
    const YearSaveCase& c = GetParam();
    ASSERT_TRUE(QDir(home.path()).mkdir("2025"));
    QFile other(home.filePath(QStringLiteral("2025/") + c.name));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The content differs from last year's file, which makes the name taken. An identical file
    // would be accepted as already kept.
    other.write("someone's own");
    other.close();
    saveAnswering(Answer::Yes);
    // Confirmation, save question, year question, then the error.
    ASSERT_EQ(services.messages.asked.size(), 4u);
    EXPECT_EQ(services.messages.asked[3].icon, Icon::Critical);
    EXPECT_TRUE(services.messages.asked[3].text.contains("Nothing was saved"));
    EXPECT_EQ(fileBytes(c.name), m_old);
    EXPECT_EQ(fileBytes(QStringLiteral("2025/") + c.name), "someone's own");
    EXPECT_EQ(G().OpenedFile, "fenwix.jan");
}

TEST_P(YearSaveSession, AYearFolderThatCannotBeMadeSavesNothingAndSaysSo)
{
    const YearSaveCase& c = GetParam();
    // A plain file with the year's name makes it impossible to create a folder there.
    QFile blocker(home.filePath("2025"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    saveAnswering(Answer::Yes);
    ASSERT_EQ(services.messages.asked.size(), 4u);
    EXPECT_EQ(services.messages.asked[3].icon, Icon::Critical);
    EXPECT_TRUE(services.messages.asked[3].text.contains("could not be made"))
        << services.messages.asked[3].text.toStdString();
    EXPECT_EQ(fileBytes(c.name), m_old);
    EXPECT_EQ(fileBytes("2025"), QByteArray());
    // The changes are still not on disk, so the mark has to stay or they could be lost without a
    // question.
    EXPECT_TRUE(G().UnsavedChanges);
}

INSTANTIATE_TEST_SUITE_P(
    BudgetAndSheet, YearSaveSession,
    ::testing::Values(YearSaveCase{"fenwix.mar", true,
                                   "fenwix.mar holds the budget for March 2025. It will be kept in the folder 2025, "
                                   "and this budget saved as March 2026."},
                      YearSaveCase{"spnd.mar", false,
                                   "spnd.mar holds the spend-down sheet for March 2025. It will be kept in the folder "
                                   "2025, and this sheet saved as March 2026."}),
    [](const auto& info) { return std::string(info.param.monthly ? "Budget" : "Sheet"); });

// A month file whose year cannot be told is never moved: the save says so, No (the default) keeps it as it is and
// Yes replaces it as before, its previous version as the .bak.
TEST_F(SaveSession, AFileOfNoKnownYearIsNeverMovedAndThePersonIsTold)
{
    // "spring" stands where the date belongs and cannot be read as MM-DD-YYYY, so no year follows
    // from it.
    const QByteArray undated = "h\r\nBudget for March\r\n0\r\nh\r\nspring\r\n0\r\n";
    QFile f(home.filePath("fenwix.mar"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(undated);
    f.close();
    setLedger({{'i', "Wages", "1"}});
    // No has to come first: it leaves the undated file in place, so the Yes pass starts from the
    // same situation. The other way round, the second pass would meet a dated file.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        services.messages.asked.clear();
        services.messages.answers = {Answer::Yes, Answer::Yes, answer};
        pickWhenAsked(2, false);
        SaveBudget();
        ASSERT_EQ(services.messages.asked.size(), 3u);
        const MessageRequest& q = services.messages.asked[2];
        EXPECT_TRUE(q.text.startsWith("fenwix.mar holds no date that tells which year it belongs to"))
            << q.text.toStdString();
        EXPECT_EQ(q.defaultButton, Answer::No);
        // One check for both passes: the file is unchanged exactly when the answer was No.
        EXPECT_EQ(fileBytes("fenwix.mar") == undated, answer == Answer::No);
    }
    EXPECT_EQ(fileBytes("fenwix.mar.bak"), undated);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList()) << "no year folder";
}

// A declined save (No at the confirmation) leaves the open month as it was.
TEST_F(SaveSession, DeclinedSaveKeepsTheOpenMonth)
{
    setLedger({{'i', "Wages", "1"}});
    G().OpenedFile = "fenwix.jan";
    services.messages.answers = {Answer::No};
    pickWhenAsked(2, false);
    SaveBudget();
    // The refused pick is dropped as well, so it cannot be taken for a choice later.
    EXPECT_EQ(MonthPick(), std::nullopt);
    EXPECT_EQ(G().OpenedFile, "fenwix.jan");
}

}  // namespace
}  // namespace klunk::test
