#include "budgetfiles/gui/month_chooser.h"

#include "budgetfiles/budget_names.h"
#include "budgetfiles/month_menu.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/intro_screen.h"

namespace klunk {

namespace {
void DrawCentred(Canvas& c, int windowWidth, std::string_view text, double top, uint32_t colour)
{
    c.drawText(MenuTextLeft(windowWidth, c.textWidth(FromLedgerText(text))), top, FromLedgerText(text), colour);
}
}  // namespace

void DrawMonthMenu(bool withLegend)
{
    Form1& f = MainForm();
    Canvas& c = f.canvas();
    const int width = f.width();
    const uint32_t colour = c.foreColor();
    DrawCentred(c, width, kMenuTitle, kMenuTitleTop, colour);
    for (int row = 0; row < int(kMenuRows.size()); ++row)
        DrawCentred(c, width, kMenuRows[std::size_t(row)], MenuRowTop(row), colour);
    if (withLegend) {
        // Every legend line starts where the default row starts.
        const double left = MenuTextLeft(width, c.textWidth(FromLedgerText(kMenuRows.back())));
        double top = kMenuLegendTop;
        for (std::string_view line : kMenuLegend) {
            c.drawText(left, top, FromLedgerText(line), Rgb(255, 128, 64));
            top += c.textHeight();
        }
    }
    f.refresh();
}

void MonthMenuMousePress(int x, int y)
{
    Globals& g = G();
    if (!g.CurrentFile.empty())
        return;
    Form1& f = MainForm();
    f.canvas().setForeColor(colours::Yellow);
    const double rowWidth = f.canvas().textWidth(FromLedgerText(kMenuRows[0]));
    if (const auto pick = HitMonthMenu(x, y, f.width(), rowWidth)) {
        g.CurrentFile = pick->code;
        g.MonthName = pick->monthName;
        ConfirmChoice();
    }
}

void ConfirmChoice()
{
    Globals& g = G();
    switch (Ask(FromLedgerText(ConfirmText(g.CurrentFile)), Buttons::YesNoCancel, Icon::Question, Answer::No)) {
    case Answer::Yes: break;
    case Answer::Cancel:
        if (Ask(FromLedgerText(kQuitText), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes)
            EndProgram();
        g.CurrentFile = "NoSave";
        break;
    default: g.CurrentFile = "NoSave"; break;
    }
}

void ChooseMonth()
{
    Globals& g = G();
    g.CurrentFile.clear();
    DrawMonthMenu(true);
    WaitUntil([&] { return !G().CurrentFile.empty(); });
    if (g.CurrentFile != kNoSave && ChooserAsksMonthly(g.CurrentFile)) {
        const Answer monthly = Ask(FromLedgerText(kMonthlyQuestion), Buttons::YesNo, Icon::Question, Answer::Yes);
        g.CurrentFile = ChooserResult(g.CurrentFile, true, monthly == Answer::Yes);
    }
    ShowIntroScreen();
}

}  // namespace klunk
