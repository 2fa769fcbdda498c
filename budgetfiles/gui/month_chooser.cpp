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

// One place of the menu. It draws nothing itself: its group draws the ring around its word, clear of the letters.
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
    // Where the focus ring goes, in the group's pixels: around the place's word with room to spare.
    QRect ring;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QWidget::focusInEvent(e);
        parentWidget()->update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QWidget::focusOutEvent(e);
        parentWidget()->update();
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

// The menu's places, and the ring around the word of the one with the focus.
class MenuGroup : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        for (QObject* child : children())
            if (auto* place = dynamic_cast<MenuPlace*>(child); place && ShowsFocusMark(place)) {
                QPainter p(this);
                // The colour the ring's own pixels cover, in the band the word stands on.
                const QPoint inWindow = mapTo(window(), QPoint(place->ring.center().x(), place->ring.top()));
                DrawFocusMark(p, place->ring, MainForm().canvas().point(inWindow.x(), inWindow.y()));
            }
    }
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
    p.group = new MenuGroup(&f);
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

namespace {
// The two words of a menu row, split at the blank nearest its middle: "JAN" and "JUL", "Use Default" and
// "dat file". Their left and right ends, in characters.
std::array<std::pair<int, int>, 2> RowWords(const QString& row)
{
    int split = int(row.size()) / 2;
    for (int d = 0; d < int(row.size()); ++d) {
        if (split - d >= 0 && row[split - d] == ' ') {
            split -= d;
            break;
        }
        if (split + d < int(row.size()) && row[split + d] == ' ') {
            split += d;
            break;
        }
    }
    int leftEnd = split;
    while (leftEnd > 0 && row[leftEnd - 1] == ' ')
        --leftEnd;
    int rightStart = split;
    while (rightStart < int(row.size()) && row[rightStart] == ' ')
        ++rightStart;
    return {std::pair(0, leftEnd), std::pair(rightStart, int(row.size()))};
}
}  // namespace

MonthMenuPlaces::MonthMenuPlaces()
{
    Form1& f = MainForm();
    Places& p = TheMenuPlaces();
    const Canvas& c = f.canvas();
    // The places lie over the click areas, whose bounds are exclusive: each place the pixels strictly inside.
    const double rowWidth = c.textWidth(FromLedgerText(kMenuRows[0]));
    const double centre = f.width() / 2.0;
    // The ring stands this far outside the word's box: a pixel of air, then its two pixels.
    constexpr int kRingMargin = 4;
    const int left = int(std::floor(centre - rowWidth / 2)) + 1;
    const int top = int(MenuRowTop(0)) + MenuShift() + 1;
    const int right = int(std::ceil(centre + rowWidth / 2)) - 1;
    const int bottom = int(MenuRowTop(kRows - 1)) + MenuShift() + kBand - 1;
    QRect groupArea(QPoint(left, top), QPoint(right, bottom));
    std::array<QRect, 2 * kRows> rings;
    for (int row = 0; row < kRows; ++row) {
        const QString text = FromLedgerText(kMenuRows[std::size_t(row)]);
        const double textLeft = MenuTextLeft(f.width(), c.textWidth(text));
        const auto words = RowWords(text);
        for (int column = 0; column < 2; ++column) {
            const auto [from, to] = words[std::size_t(column)];
            const int x0 = int(std::floor(textLeft + c.textWidth(text.left(from))));
            const int x1 = int(std::ceil(textLeft + c.textWidth(text.left(to))));
            const int y0 = int(MenuRowTop(row)) + MenuShift();
            const QRect ring = QRect(QPoint(x0, y0), QPoint(x1, y0 + c.textHeight() - 1))
                                   .adjusted(-kRingMargin, -kRingMargin + 1, kRingMargin, kRingMargin - 1);
            rings[std::size_t(row * 2 + column)] = ring;
            groupArea |= ring;
        }
    }
    p.group->setGeometry(groupArea);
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
            place->ring = rings[std::size_t(row * 2 + column)].translated(-p.group->pos());
        }
    p.group->show();
    p.group->raise();
    // The menu waits for a pick: the ring shows where Return picks from the start.
    ShowFocusMarks();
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

namespace {
// The menu's mailbox: a pick counts only while a chooser listens; the answer it leaves, none when declined.
bool s_listening = false;
std::optional<std::string> s_pick;
}  // namespace

void ListenForMonthPick()
{
    s_listening = true;
    s_pick.reset();
}

bool MonthMenuListens()
{
    return s_listening;
}

const std::optional<std::string>& MonthPick()
{
    return s_pick;
}

std::optional<std::string> WaitForMonthPick()
{
    ListenForMonthPick();
    {
        const MonthMenuPlaces places;
        WaitUntil([] { return !s_listening; });
    }
    return s_pick;
}

void MonthMenuMousePress(int x, int y)
{
    if (!s_listening)
        return;
    Form1& f = MainForm();
    f.canvas().setForeColor(colours::Yellow);
    const double rowWidth = f.canvas().textWidth(FromLedgerText(kMenuRows[0]));
    if (const auto pick = HitMonthMenu(x, y - MenuShift(), f.width(), rowWidth)) {
        s_listening = false;
        G().MonthName = pick->monthName;
        s_pick = ConfirmChoice(pick->code);
    }
}

std::optional<std::string> ConfirmChoice(const std::string& pickCode)
{
    switch (Ask(FromLedgerText(ConfirmText(pickCode)), Buttons::YesNoCancel, Icon::Question, Answer::No)) {
    case Answer::Yes: return pickCode;
    case Answer::Cancel:
        if (Ask(FromLedgerText(kQuitText), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes)
            EndProgram();
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<std::string> ChooseMonth()
{
    DrawMonthMenu(true);
    std::optional<std::string> file = WaitForMonthPick();
    if (file && ChooserAsksMonthly(*file)) {
        const Answer monthly = Ask(FromLedgerText(kMonthlyQuestion), Buttons::YesNo, Icon::Question, Answer::Yes);
        file = ChooserResult(*file, true, monthly == Answer::Yes);
    }
    ShowIntroScreen();
    return file;
}

}  // namespace klunk
