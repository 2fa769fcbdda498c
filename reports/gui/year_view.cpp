#include "reports/gui/year_view.h"

#include "platform/events.h"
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

// Form2's keys and click while the view is up: a key with a character or a click goes on, P prints the year shown,
// PageUp / Left and PageDown / Right turn to the year before or after that holds a month. Form2's own handlers come
// back when the view ends, however it ends.
class YearScreenKeys {
public:
    YearScreenKeys(Form2& f2, std::vector<int> years) : m_f2(f2), m_years(std::move(years))
    {
        Handlers& h = m_handlers.role();
        h.click = HitForm2Key;
        h.key = [this](QKeyEvent* event) {
            const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
            if (event->key() == Qt::Key_P && plain) {
                m_printAsked = true;
                return;
            }
            if (plain) {
                const int key = event->key();
                const int step = key == Qt::Key_PageUp || key == Qt::Key_Left      ? -1
                                 : key == Qt::Key_PageDown || key == Qt::Key_Right ? 1
                                                                                   : 0;
                if (step != 0) {
                    if (const std::optional<int> year = NeighbourYear(m_years, m_view->year, step))
                        m_nextYear = *year;
                    return;
                }
            }
            const QString text = event->text();
            if (!text.isEmpty() && text.front() != QChar(0))
                HitForm2Key();
        };
    }
    YearScreenKeys(const YearScreenKeys&) = delete;
    YearScreenKeys& operator=(const YearScreenKeys&) = delete;

    void show(const YearView& view) { m_view = &view; }

    enum class Next { GoOn, OtherYear, Closed };
    // Waits for a key or a click, printing whenever P is pressed.
    Next waitToGoOn()
    {
        const long keysBefore = Form2KeysHit();
        m_nextYear = 0;
        for (;;) {
            WaitForForm2Key([&] { return Form2KeysHit() != keysBefore || m_printAsked || m_nextYear != 0; });
            if (!m_printAsked || !m_f2.isVisible())
                break;
            m_printAsked = false;
            PrintYearView(*m_view);
            m_f2.activateWindow();
            m_f2.setFocus(Qt::OtherFocusReason);  // a printer's message may have taken it
        }
        if (!m_f2.isVisible())
            return Next::Closed;
        return m_nextYear != 0 ? Next::OtherYear : Next::GoOn;
    }
    int nextYear() const { return m_nextYear; }

    // Back to the main screen the way a click on Form2 always goes.
    void backToMainScreen()
    {
        const std::function<void()> click = m_handlers.restore().click;
        if (click) {
            click();
        } else {
            m_f2.hide();
            MainForm().showCovering();
        }
    }

private:
    Form2& m_f2;
    std::vector<int> m_years;
    const YearView* m_view = nullptr;
    Form2RoleHandlers m_handlers;
    bool m_printAsked = false;
    int m_nextYear = 0;
};

// One year's view, page by page. What ended it: the last page's key, another year asked for, or the screen closed.
YearScreenKeys::Next ShowYearPages(Form2& f2, YearScreenKeys& keys, const YearView& view)
{
    keys.show(view);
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
            const YearScreenKeys::Next next = keys.waitToGoOn();
            if (next != YearScreenKeys::Next::GoOn)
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
    return keys.waitToGoOn();
}

}  // namespace

void ShowYear()
{
    const std::string& home = G().HomePath;
    const int thisYear = Services().clock->now().date().year();
    // The items follow the month now open, in whichever year is shown.
    const int itemMonth = MonthOfFile(G().OpenedFile);
    MainForm().hide();
    PrepareReportScreen();
    Form2& f2 = SecondForm();
    YearScreenKeys keys(f2, YearsWithMonths(home, thisYear));
    int year = thisYear;
    for (;;) {
        YearView view = BuildYearView(ReadYearFiles(home, year, thisYear), itemMonth);
        view.year = year;
        switch (ShowYearPages(f2, keys, view)) {
        case YearScreenKeys::Next::Closed: return;
        case YearScreenKeys::Next::GoOn: keys.backToMainScreen(); return;
        case YearScreenKeys::Next::OtherYear: year = keys.nextYear(); break;
        }
    }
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
