#include "budgetfiles/gui/month_chooser.h"

#include "budgetfiles/budget_names.h"
#include "budgetfiles/month_menu.h"
#include "platform/access.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/intro_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <array>
#include <cmath>
#include <functional>

namespace klunk {

namespace {
void DrawCentred(Canvas& c, int windowWidth, std::string_view text, double top, uint32_t colour)
{
    c.drawText(MenuTextLeft(windowWidth, c.textWidth(FromLedgerText(text))), top, FromLedgerText(text), colour);
}

constexpr int kRows = int(kMenuRows.size());
constexpr int kBand = 16;  // the height of a row's click band

QString PlaceName(int row, int column)
{
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    if (row < kRows - 1)
        return QString::fromLatin1(kMonths[column * 6 + row]);
    return column == 0 ? QStringLiteral("Default, monthly or spend-down") : QStringLiteral("Default file fenwix.dat");
}

QString PlaceDescription(int row, int column)
{
    if (row < kRows - 1)
        return QStringLiteral("The budget file for this month");
    return column == 0 ? QStringLiteral("The default budget; a question about a monthly budget or a spend-down "
                                        "sheet follows")
                       : QStringLiteral("The default budget file as it is");
}

// One place of the menu. It draws nothing but its highlight, and only while the keyboard moves about.
class MenuPlace : public QWidget {
public:
    MenuPlace(QWidget* parent, int row, int column) : QWidget(parent), m_row(row), m_column(column)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        MakePressable(this, PlaceName(row, column), PlaceDescription(row, column), QString());
    }
    std::function<void(int row, int column)> moveTo;
    // The centre of the place's click area, in the window's pixels.
    QPoint centre;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!ShowsFocusMark(this))
            return;
        QPainter p(this);
        DrawFocusMark(p, rect());
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        update();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->modifiers() & ~Qt::KeypadModifier) {
            e->ignore();  // Alt+L and the like are the window's
            return;
        }
        switch (e->key()) {
        case Qt::Key_Up: moveTo((m_row + kRows - 1) % kRows, m_column); return;
        case Qt::Key_Down: moveTo((m_row + 1) % kRows, m_column); return;
        case Qt::Key_Left:
        case Qt::Key_Right: moveTo(m_row, 1 - m_column); return;
        default: break;
        }
        if (IsPressKey(e)) {
            MonthMenuMousePress(centre.x(), centre.y());
            return;
        }
        e->ignore();
    }

private:
    int m_row;
    int m_column;
};

struct Places {
    QPointer<QWidget> group;
    std::array<MenuPlace*, 2 * kRows> places{};
    MenuPlace* at(int row, int column) const { return places[std::size_t(row * 2 + column)]; }
};

Places& TheMenuPlaces()
{
    static Places p;
    Form1& f = MainForm();
    if (p.group && p.group->window() == &f)
        return p;
    // Made once per main window, and gone with it.
    p.group = new QWidget(&f);
    p.group->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAccessibleRole(p.group, QAccessible::Grouping);
    p.group->setAccessibleName(FromLedgerText(kMenuTitle));
    p.group->hide();
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* place = new MenuPlace(p.group, row, column);
            place->moveTo = [](int r, int c) { TheMenuPlaces().at(r, c)->setFocus(Qt::TabFocusReason); };
            p.places[std::size_t(row * 2 + column)] = place;
        }
    return p;
}
}  // namespace

namespace {
// The menu stands in the design's area, which is centred in the window: its rows lie this much lower.
int MenuShift()
{
    return MainForm().designOrigin().y();
}
}  // namespace

MonthMenuPlaces::MonthMenuPlaces()
{
    Form1& f = MainForm();
    Places& p = TheMenuPlaces();
    // The places lie over the click areas, whose bounds are exclusive: each place the pixels strictly inside.
    const double rowWidth = f.canvas().textWidth(FromLedgerText(kMenuRows[0]));
    const double centre = f.width() / 2.0;
    const int left = int(std::floor(centre - rowWidth / 2)) + 1;
    const int top = int(MenuRowTop(0)) + MenuShift() + 1;
    const int right = int(std::ceil(centre + rowWidth / 2)) - 1;
    const int bottom = int(MenuRowTop(kRows - 1)) + MenuShift() + kBand - 1;
    p.group->setGeometry(left, top, right - left + 1, bottom - top + 1);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < 2; ++column) {
            const double x0 = column == 0 ? centre - rowWidth / 2 : centre;
            const double x1 = column == 0 ? centre : centre + rowWidth / 2;
            const double y0 = MenuRowTop(row) + MenuShift();
            const QRect area(QPoint(int(std::floor(x0)) + 1, int(y0) + 1),
                             QPoint(int(std::ceil(x1)) - 1, int(y0) + kBand - 1));
            MenuPlace* place = p.at(row, column);
            place->centre = QPoint(int((x0 + x1) / 2), int(y0) + kBand / 2);
            place->setGeometry(area.translated(-p.group->pos()));
        }
    p.group->show();
    p.group->raise();
    p.at(0, 0)->setFocus(Qt::OtherFocusReason);
    // A click anywhere on the menu reaches the window under the places: it must not take the keys from them,
    // or the arrows would do nothing until Tab.
    f.setFocusPolicy(Qt::TabFocus);
}

MonthMenuPlaces::~MonthMenuPlaces()
{
    MainForm().setFocusPolicy(Qt::StrongFocus);
    Places& p = TheMenuPlaces();
    if (p.group)
        p.group->hide();
}

void DrawMonthMenu(bool withLegend)
{
    Form1& f = MainForm();
    Canvas& c = f.canvas();
    const int width = f.width();
    const uint32_t colour = c.foreColor();
    const int shift = MenuShift();
    DrawCentred(c, width, kMenuTitle, kMenuTitleTop + shift, colour);
    for (int row = 0; row < int(kMenuRows.size()); ++row)
        DrawCentred(c, width, kMenuRows[std::size_t(row)], MenuRowTop(row) + shift, colour);
    if (withLegend) {
        // Every legend line starts where the default row starts.
        const double left = MenuTextLeft(width, c.textWidth(FromLedgerText(kMenuRows.back())));
        double top = kMenuLegendTop + shift;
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
    if (const auto pick = HitMonthMenu(x, y - MenuShift(), f.width(), rowWidth)) {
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
    {
        const MonthMenuPlaces places;
        WaitUntil([&] { return !G().CurrentFile.empty(); });
    }
    if (g.CurrentFile != kNoSave && ChooserAsksMonthly(g.CurrentFile)) {
        const Answer monthly = Ask(FromLedgerText(kMonthlyQuestion), Buttons::YesNo, Icon::Question, Answer::Yes);
        g.CurrentFile = ChooserResult(g.CurrentFile, true, monthly == Answer::Yes);
    }
    ShowIntroScreen();
}

}  // namespace klunk
