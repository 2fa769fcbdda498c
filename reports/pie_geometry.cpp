#include "reports/pie_geometry.h"

#include <algorithm>
#include <cmath>

namespace klunk {

namespace {

// The rows the chart draws: from the first expense to the end row, at most to row 100.
struct ExpenseSection {
    int first = -1;
    int last = -1;  // inclusive
};

ExpenseSection FindExpenseSection(const Ledger& ledger)
{
    ExpenseSection section;
    section.first = FindKind(ledger, "e", 2);
    if (section.first < 0)
        return section;
    int r = section.first;
    while (r <= kLastRow && ledger.Items[r].kind() != 'f')
        ++r;
    section.last = r - 1;
    return section;
}

// A slice is the amount in the cents the totals count for it. Negative amounts draw as empty slices rather than
// turning the circle backwards over their neighbours.
double SliceAmount(const BudgetItem& item)
{
    return std::max(0.0, CentsValue(AmountCents(item.Amount)));
}

double ClampAngle(double angle)
{
    return std::clamp(angle, 0.0, kPieFullTurn);
}

void ComputeCircles(PieChart& chart, double W, double H)
{
    const double R = (H - 40) / 2;
    chart.R = R;
    chart.shadowRing = {{W / 2 + 10, H / 2 + 10}, R + 3};
    for (int d = 0; d > -kPieLayers; --d)
        chart.layers.push_back({d, {{W / 2 + 10 + d, H / 2 + 10 + d}, R}, {{W / 2 + 11 + d, H / 2 + 10 + d}, R - 1}});
    chart.rimInner = {{W / 2 - 10, H / 2 - 10}, R};
    chart.rimOuter = {{W / 2 - 11, H / 2 - 11}, R + 2};
}

}  // namespace

double NoteAreaTop(const PieChart& chart, double left, double right, double labelWidth, double labelHeight)
{
    // Outlines are drawn up to 3 pixels wide about the circle, and a pixel more keeps a gap.
    constexpr double kOutline = 3;
    double top = kPieCornerPanelBottom;
    const auto avoid = [&](const PieCircle& circle) {
        const double reach = circle.radius + kOutline;
        // The point of the box nearest the centre, on its top edge; below the circle's lowest point there is room.
        const double nx = std::clamp(circle.centre.x, left, right);
        const double dx = circle.centre.x - nx;
        if (std::abs(dx) >= reach)
            return;
        top = std::max(top, circle.centre.y + std::sqrt(reach * reach - dx * dx));
    };
    avoid(chart.shadowRing);
    for (const PieLayer& layer : chart.layers) {
        avoid(layer.dark);
        avoid(layer.coloured);
    }
    avoid(chart.rimInner);
    avoid(chart.rimOuter);
    for (const PieLabel& label : chart.labels) {
        if (label.x < right && label.x + labelWidth > left)
            top = std::max(top, label.y + labelHeight + kOutline);
    }
    return top;
}

int PieColourNumber(int row)
{
    return row % kPieColourCount + 1;
}

std::uint32_t PieColour(int colourNumber)
{
    return kPiePalette.at(colourNumber - 1);
}

PieChart ComputePie(const Ledger& ledger, double W, double H)
{
    PieChart chart;
    ComputeCircles(chart, W, H);

    const ExpenseSection section = FindExpenseSection(ledger);
    if (section.first < 0) {
        chart.base = PieBase::Nothing;
        chart.notice = "There are no expenses to draw.";
        return chart;
    }

    // Compared in cents, as the listing's totals are: the slices (negative amounts drawn empty) against the income.
    Cents slices = 0;
    bool anyNegative = false;
    for (int r = section.first; r <= section.last; ++r) {
        const Cents cents = AmountCents(ledger.Items[r].Amount);
        slices += std::max<Cents>(cents, 0);
        anyNegative = anyNegative || cents < 0;
    }

    const Cents income = TotalCents(ledger.IncomeTotal);
    if (income > 0 && slices <= income) {
        chart.base = PieBase::Income;
        chart.baseTotal = ledger.IncomeTotal;
    } else if (slices > 0) {
        chart.base = PieBase::Expenses;
        chart.baseTotal = CentsValue(slices);
        if (income <= 0)
            chart.notice = "There is no income to compare with: each slice shows its share of the expenses.";
        else if (TotalCents(ledger.ExpenseTotal) > income)
            chart.notice = "The expenses are above the income: each slice shows its share of the expenses.";
        else
            chart.notice = "The expenses above zero are above the income: each slice shows its share of them.";
    } else {
        chart.base = PieBase::Nothing;
        chart.notice = "There is no income and no expense above zero: there is nothing to draw.";
    }
    if (anyNegative) {
        if (!chart.notice.empty())
            chart.notice += ' ';
        chart.notice += "Negative amounts are drawn as empty slices.";
    }
    if (chart.base == PieBase::Nothing)
        return chart;

    const double T = chart.baseTotal;
    const double labelRadius = H / 2 - 20;
    double S = kPieSumStart;
    for (int r = section.first; r <= section.last; ++r) {
        const BudgetItem& item = ledger.Items[r];
        const double A = SliceAmount(item);
        S += A;
        const double a0 = ClampAngle(kPieFullTurn * (S / T - A / T));
        const double a1 = ClampAngle(kPieFullTurn * S / T);
        chart.slices.push_back({r, a0, a1, PieColourNumber(r), PieColour(PieColourNumber(r))});
        const double m = ClampAngle(kPieFullTurn * (S / T - A / 2 / T));
        chart.labels.push_back({r, W / 2 - 10 + std::cos(m) * labelRadius, H / 2 - 20 - std::sin(m) * labelRadius,
                                item.ItemName, "." + item.ItemName});
    }
    return chart;
}

}  // namespace klunk
