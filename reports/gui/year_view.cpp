#include "reports/gui/year_view.h"

#include "platform/events.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "reports/gui/listing.h"
#include "reports/gui/print.h"
#include "reports/listing_layout.h"
#include "reports/year_view.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QKeyEvent>

namespace klunk {

namespace {

QString CellText(std::string_view text, bool localText)
{
    return localText ? FromLocalText(std::string(text)) : FromLedgerText(text);
}

// Form2's keys and click while the view is up: a key with a character or a click goes on, P prints. Form2's own
// handlers come back when the view ends, however it ends.
class YearScreenKeys {
public:
    YearScreenKeys(Form2& f2, const YearView& view) : m_f2(f2), m_view(view), m_saved(f2.handlers())
    {
        Handlers& h = f2.handlers();
        h.click = [] { G().KeyHit = 1; };
        h.key = [this](QKeyEvent* event) {
            const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
            if (event->key() == Qt::Key_P && plain) {
                m_printAsked = true;
                return;
            }
            const QString text = event->text();
            if (!text.isEmpty() && text.front() != QChar(0))
                G().KeyHit = 1;
        };
    }
    ~YearScreenKeys() { m_f2.handlers() = m_saved; }
    YearScreenKeys(const YearScreenKeys&) = delete;
    YearScreenKeys& operator=(const YearScreenKeys&) = delete;

    // Waits for a key or a click, printing whenever P is pressed. False when the screen was closed meanwhile.
    bool waitToGoOn()
    {
        G().KeyHit = 0;
        for (;;) {
            WaitUntil([this] { return G().KeyHit != 0 || m_printAsked || !m_f2.isVisible(); });
            if (!m_printAsked || !m_f2.isVisible())
                break;
            m_printAsked = false;
            PrintYearView(m_view);
            m_f2.activateWindow();
            m_f2.setFocus(Qt::OtherFocusReason);  // a printer's message may have taken it
        }
        G().KeyHit = 1;
        return m_f2.isVisible();
    }

    // Back to the main screen the way a click on Form2 always goes.
    void backToMainScreen()
    {
        const std::function<void()> click = m_saved.click;
        m_f2.handlers() = m_saved;
        if (click) {
            click();
        } else {
            m_f2.hide();
            MainForm().showCovering();
        }
    }

private:
    Form2& m_f2;
    const YearView& m_view;
    Handlers m_saved;
    bool m_printAsked = false;
};

}  // namespace

void ShowYear()
{
    const YearView view = BuildYearView(ReadYearFiles(G().HomePath), MonthOfFile(G().CurrentFile));
    MainForm().hide();
    PrepareReportScreen();
    Form2& f2 = SecondForm();
    f2.setWindowTitle(QStringLiteral("KLUNK: year at a glance"));
    YearScreenKeys keys(f2, view);

    Canvas& c = f2.canvas();
    const auto width = [&c](std::string_view text, bool local) { return c.textWidth(CellText(text, local)); };
    const std::vector<YearRow> rows = LayoutYear(view, width, kYearScreenGeometry);
    // The view is a fixed block, as the listing's page: centred on a larger screen.
    const QPoint origin = f2.designOrigin();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i % kYearScreenLinesPerPage);
        if (i > 0 && line == 0) {
            f2.refresh();
            if (!keys.waitToGoOn())
                return;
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
    if (keys.waitToGoOn())
        keys.backToMainScreen();
}

void PrintYearView(const YearView& view)
{
    PrintService& printer = *Printer();
    if (!printer.begin(QStringLiteral("KLUNK year"), PrintFallbackFolder()))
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
