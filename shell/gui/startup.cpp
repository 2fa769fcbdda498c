#include "shell/gui/startup.h"

#include "animation/gui/clock_window.h"
#include "animation/gui/movpic.h"
#include "animation/random.h"
#include "budgetfiles/gui/load_budget.h"
#include "budgetfiles/gui/month_chooser.h"
#include "ledger/gui/entry.h"
#include "pictures/gui/file_browser.h"
#include "pictures/gui/form2_events.h"
#include "pictures/gui/slideshow.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/memory.h"
#include "platform/services.h"
#include "platform/text.h"
#include "shell/gui/commands.h"
#include "shell/gui/hot_keys.h"
#include "shell/gui/main_screen.h"
#include "shell/home_path.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/intro_screen.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <unistd.h>

namespace klunk {

namespace {
SettingPairs ReadHomeSection()
{
    SettingPairs pairs;
    for (const auto& [key, value] : Services().settings->readSection("Home"))
        pairs.emplace_back(key.toStdString(), value.toStdString());
    return pairs;
}
}  // namespace

void WireMainWindow()
{
    Form1& f = MainForm();
    WireHotKeys();
    f.handlers().mousePress = [](Qt::MouseButton, int x, int y) { MonthMenuMousePress(x, y); };
    f.handlers().doubleClick = OpenClockWindow;
    WireEntryBox();
    WirePictureButtons();
    // The second and third windows are wired as they are made, with their first use. Until then the Files and
    // Show buttons make their window first, which wires the button's own handler in place of this one, and hand
    // the press on to it.
    f.AniPushButton2->clicked = [] {
        SecondForm();
        MainForm().AniPushButton2->clicked();
    };
    f.AniPushButton3->clicked = [] {
        ThirdForm();
        MainForm().AniPushButton3->clicked();
    };
    WhenSecondFormMade([] {
        WireSecondWindow();
        WireFileBrowser();
    });
    WhenThirdFormMade(WireSlideshow);
}

void StartUp()
{
    Globals& g = G();
    Form1& f = MainForm();

    SettingPairs home = ReadHomeSection();
    if (IsFirstRun(home)) {
        // The folder's name as the file system holds it: Qt's text for a name that is not UTF-8 loses bytes.
        std::error_code ec;
        const std::string current = std::filesystem::current_path(ec).string();
        // A folder KLUNK cannot write would keep no budget, and recorded it would stay the home folder.
        if (::access(".", W_OK) != 0) {
            Ask(QStringLiteral("KLUNK cannot keep its budgets in the folder\r%1\rsince it cannot write there. Start "
                               "KLUNK in a folder you can write (KLUNK_HOME names one for the klunk command); "
                               "nothing was recorded.")
                    .arg(FromLocalText(current)),
                Buttons::Ok, Icon::Critical);
            EndProgram();
        }
        if (Services().settings->write("Home", "HomeDir", QByteArray::fromStdString(current)))
            Ask("System Registry Updated.  You will not see \rthis box again unless you have problems with\ryour "
                "windows registry.");
        else
            Ask(QStringLiteral("The setting could not be saved: KLUNK could not record its home folder in\r%1\rThis "
                               "run uses the current folder; the next start will try again.")
                    .arg(Services().settings->location()),
                Buttons::Ok, Icon::Exclamation);
        home = ReadHomeSection();
    }
    g.HomePath = FormHomePath(home, QDir::separator().toLatin1());

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && NeedsScreenReminder(screen->geometry().width())) {
        f.showCovering();
        const Answer answer =
            Ask("This program will run in any Windows screen size,\rbut looks best in '640x480' mode.  Click cancel "
                "to\rchange screen mode, or 'OK' to proceed",
                Buttons::OkCancel, Icon::Question, Answer::Ok, "Screen Mode Reminder");
        if (answer == Answer::Cancel)
            EndProgram();
        IdleCount(100000);
    }

    f.showCovering();
    f.canvas().setForeColor(colours::Yellow);
    g.HelpFile = g.HomePath + "klunk.hlp";

    // The chosen file is loaded before the main screen is laid out, so that one that cannot be read (a folder,
    // a named pipe, a link that leads nowhere) brings the month menu back, after its message, on a clean window.
    for (;;) {
        // A declined pick opens the default budget.
        if (LoadBudget(ChooseMonth().value_or("fenwix.dat")))
            break;
        f.canvas().clear();
        f.showCovering();
        f.canvas().setForeColor(colours::Yellow);
    }

    ShowControls();
    PaintBackground();
    WakeUp();
    DrawTitlePanel();
    DrawTitleText();

    SumIncome(g.ledger);
    SumExpenses(g.ledger);
    ComputeBalance(g.ledger);

    f.showCovering();
    EnableControls();
    f.Image1->show();
    f.Text2->setText(OpenFileStatus());
    f.Text1->clear();
    f.setFocus();

    Randomize(float(Services().clock->secondsSinceMidnight()));
    MovPic();
    // Once the main screen has settled (the windows and boxes of start-up gone), what they left free goes back.
    QTimer::singleShot(1000, [] { ReturnFreeMemory(); });
}

}  // namespace klunk
