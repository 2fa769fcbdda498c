// The "changed since load or save" mark: every edit that really changes the ledger sets it at once, a
// load and a save that wrote clear it, and a save that wrote nothing leaves it.

#include "budgetfiles/gui/load_budget.h"
#include "budgetfiles/gui/save_budget.h"
#include "tests/ledger/session_fixture.h"

#include <QFileInfo>

namespace klunk::test {
namespace {

class Unsaved : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
        G().UnsavedChanges = false;
    }
};

struct EditCase {
    const char* name;
    std::vector<Answer> answers;
    std::vector<const char*> typed;
    void (*operation)();
    bool changes;
};

class UnsavedEdit : public Unsaved, public ::testing::WithParamInterface<EditCase> {};

TEST_P(UnsavedEdit, MarksOnlyRealChanges)
{
    for (Answer a : GetParam().answers)
        services.messages.answers.push_back(a);
    for (const char* t : GetParam().typed)
        type({t});
    const Ledger before = G().ledger;
    GetParam().operation();
    ASSERT_TRUE(allTyped());
    if (GetParam().changes) {
        EXPECT_NE(G().ledger.Items, before.Items);  // the case does what it says
    }
    EXPECT_EQ(G().UnsavedChanges, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, UnsavedEdit,
    ::testing::Values(EditCase{"new_data", {Answer::Ok}, {"\x1b"}, NewDataClick, true},
                      EditCase{"new_data_cancelled", {Answer::Cancel}, {}, NewDataClick, false},
                      EditCase{"expense_list", {}, {"Food\n", "20\n", "\x1b"}, EnterExpenses, true},
                      EditCase{"expense_list_emptied", {}, {"\x1b"}, EnterExpenses, true},
                      EditCase{"one_more_expense", {}, {"Food\n", "20\n"}, [] { AddExpense("expense"); }, true},
                      EditCase{"one_more_expense_cancelled", {}, {"\x1b"}, [] { AddExpense("expense"); }, false},
                      EditCase{"change", {}, {"Rent\n", "45\n"}, ChangeItem, true},
                      EditCase{"change_to_same_amount", {}, {"Rent\n", "40\n"}, ChangeItem, false},
                      EditCase{"change_unknown_name", {}, {"Rnet\n"}, ChangeItem, false},
                      EditCase{"remove", {}, {"Rent\n"}, RemoveItem, true},
                      EditCase{"remove_unknown_name", {}, {"Rnet\n"}, RemoveItem, false},
                      EditCase{"remove_cancelled", {}, {"\x1b"}, RemoveItem, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An end reached from inside the next prompt (Esc on the main window, say) must already know.
TEST_F(Unsaved, MarkedBeforeTheNextPromptWaits)
{
    type({"Wages\n", "900\n"});
    bool markedWhileWaiting = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (allTyped() && MainForm().Text1->isEnabled() && MainForm().Text2->text() == "Enter Name of Income") {
            markedWhileWaiting = G().UnsavedChanges;
            watch.stop();
            QTest::keyClick(MainForm().Text1, Qt::Key_Escape);
        }
    });
    watch.start(1);
    services.messages.answers = {Answer::Ok};
    NewDataClick();
    EXPECT_TRUE(markedWhileWaiting);
}

TEST_F(Unsaved, LoadingClearsTheMark)
{
    G().UnsavedChanges = true;
    LoadBudget("fenwix.dat");
    EXPECT_FALSE(G().UnsavedChanges);
}

TEST_F(Unsaved, ASaveThatWroteClearsTheMark)
{
    G().UnsavedChanges = true;
    services.messages.answers = {Answer::Yes, Answer::Yes};
    pickWhenAsked(2, false);
    SaveBudget();
    ASSERT_TRUE(QFile::exists(home.filePath("fenwix.mar")));
    EXPECT_FALSE(G().UnsavedChanges);
}

TEST_F(Unsaved, ASaveThatWroteNothingKeepsTheMark)
{
    G().UnsavedChanges = true;
    // The right half of the default row saves nothing.
    pickWhenAsked(6, true);
    SaveBudget();
    EXPECT_TRUE(G().UnsavedChanges);

    // A monthly budget after a spend-down sheet is refused.
    G().SpendDownMode = 1;
    services.messages.answers = {Answer::Yes, Answer::Yes};
    pickWhenAsked(3, false);
    SaveBudget();
    ASSERT_FALSE(QFile::exists(home.filePath("fenwix.apr")));
    EXPECT_TRUE(G().UnsavedChanges);
}

TEST_F(Unsaved, AFailedWriteKeepsTheMark)
{
    // A folder where the budget should go: no one, root included, can write the file there.
    ASSERT_TRUE(QDir(home.path()).mkdir("fenwix.mar"));
    G().UnsavedChanges = true;
    services.messages.answers = {Answer::Yes, Answer::Yes};
    pickWhenAsked(2, false);
    SaveBudget();
    ASSERT_TRUE(QFileInfo(home.filePath("fenwix.mar")).isDir());
    EXPECT_EQ(services.messages.asked.back().icon, Icon::Critical);  // the failure was told
    EXPECT_TRUE(G().UnsavedChanges);
}

}  // namespace
}  // namespace klunk::test
