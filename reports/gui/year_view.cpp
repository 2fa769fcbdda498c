#include "reports/gui/year_view.h"

#include "platform/printer.h"
#include "platform/services.h"
#include "platform/text.h"
#include "reports/gui/listing.h"
#include "reports/gui/print.h"
#include "reports/listing_layout.h"
#include "reports/year_view.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/second_window.h"

#include <QKeyEvent>
#include <optional>
#include <vector>

namespace klunk {

namespace {

QString CellText(std::string_view text, bool localText)
{
    return localText ? FromLocalText(std::string(text)) : FromLedgerText(text);
}

bool IsOtherYear(Form2Action action)
{
    return action == Form2Action::YearBefore || action == Form2Action::YearAfter;
}

// The year the year view's turning keys ask for: the nearest that holds a month that way, if any.
std::optional<int> YearAsked(const std::vector<int>& years, int year, Form2Action action)
{
    if (!IsOtherYear(action))
        return std::nullopt;
    return NeighbourYear(years, year, action == Form2Action::YearBefore ? -1 : 1);
}

// Prints on P until the person turns the page, asks for a year that holds a month, or closes the screen.
Form2Action WaitToGoOn(Form2& f2, const YearView& view, const std::vector<int>& years)
{
    for (;;) {
        const Form2Action action = WaitForForm2();
        if (action == Form2Action::Print) {
            PrintYearView(view);
            f2.activateWindow();
            f2.setFocus(Qt::OtherFocusReason);  // a printer's message may have taken it
            continue;
        }
        if (IsOtherYear(action) && !YearAsked(years, view.year, action))
            continue;  // no year with a month that way
        return action;
    }
}

// One year's view, page by page. What ended it: the last page's key, another year asked for, or the screen closed.
Form2Action ShowYearPages(Form2& f2, const YearView& view, const std::vector<int>& years)
{
    f2.setWindowTitle(QStringLiteral("KLUNK: the year %1 at a glance").arg(view.year));
    Canvas& c = f2.canvas();
    c.clear();
    const auto width = [&c](std::string_view text, bool local) { return c.textWidth(CellText(text, local)); };
    const std::vector<YearRow> rows = LayoutYear(view, width, kYearScreenGeometry);
    // The view is a fixed block, as the listing's page: centred on a larger screen.
    const QPoint origin = f2.designOrigin();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i % kYearScreenLinesPerPage);
        if (i > 0 && line == 0) {
            f2.refresh();
            TellReportPage();
            const Form2Action next = WaitToGoOn(f2, view, years);
            if (next != Form2Action::NextPage)
                return next;
            c.clear();
        }
        for (const YearCell& cell : rows[i]) {
            c.setForeColor(cell.colour);
            c.drawText(origin.x() + cell.x, origin.y() + kYearScreenLinePitch * line,
                       CellText(cell.text, cell.localText), cell.colour);
        }
    }
    c.setForeColor(kListingEndColour);
    f2.refresh();
    TellReportPage();
    return WaitToGoOn(f2, view, years);
}

// The years of the view shown in turn until the person goes on from the last page or closes the screen.
// Opens on this year and turns to the year asked for.
Form2Action ShowYears(Form2& f2, int thisYear, int itemMonth)
{
    const std::string& home = G().HomePath;
    const std::vector<int> years = YearsWithMonths(home, thisYear);
    const Form2RoleKeys keys(YearViewKeys());
    int year = thisYear;
    for (;;) {
        YearView view = BuildYearView(ReadYearFiles(home, year, thisYear), itemMonth);
        view.year = year;
        const Form2Action action = ShowYearPages(f2, view, years);
        const std::optional<int> asked = YearAsked(years, year, action);
        if (!asked)
            return action;
        year = *asked;
    }
}

}  // namespace

void ShowYear()
{
    const int thisYear = Services().clock->now().date().year();
    // The items follow the month now open, in whichever year is shown.
    const int itemMonth = MonthOfFile(G().OpenedFile);
    MainForm().hide();
    PrepareReportScreen();
    if (ShowYears(SecondForm(), thisYear, itemMonth) != Form2Action::Closed)
        LeaveForm2();
}

Form2Keys YearViewKeys()
{
    const auto key = [](const QKeyEvent& event) -> std::optional<Form2Action> {
        const bool plain = !(event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
        if (plain) {
            switch (event.key()) {
            case Qt::Key_P: return Form2Action::Print;
            case Qt::Key_PageUp:
            case Qt::Key_Left: return Form2Action::YearBefore;
            case Qt::Key_PageDown:
            case Qt::Key_Right: return Form2Action::YearAfter;
            default: break;
            }
        }
        if (TurnsThePage(event))
            return Form2Action::NextPage;
        return std::nullopt;
    };
    return {key, Form2Action::NextPage};
}

void PrintYearView(const YearView& view)
{
    PrintService& printer = *Printer();
    if (!printer.begin(QStringLiteral("KLUNK year %1").arg(view.year), PrintFallbackFolder()))
        return;
    const auto width = [&printer](std::string_view text, bool local) {
        return printer.textWidth(CellText(text, local));
    };
    const int perPage = YearPrintLinesPerPage(printer.lineHeight(), printer.pageHeight());
    const std::vector<YearRow> rows = LayoutYear(view, width, kYearPrintGeometry);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i % perPage);
        if (i > 0 && line == 0)
            printer.newPage();
        for (const YearCell& cell : rows[i])
            printer.drawText(cell.x, kYearPrintLinePitch * line, CellText(cell.text, cell.localText));
    }
    printer.end();
}

}  // namespace klunk
