#include "reports/gui/listing.h"

#include "platform/access.h"
#include "platform/text.h"
#include "reports/listing_layout.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "stage/gui/second_window.h"

#include <algorithm>

namespace klunk {

namespace {

// Form2 as the listing screen: its design font size and arrow back, its controls out of the way, cleared black.
void PrepareListingScreen(Form2& f2)
{
    Canvas& c = f2.canvas();
    c.setFontPointSize(f2.designFontSize);
    f2.setCursor(Qt::ArrowCursor);
    BeginForm2Role(Form2Role::Listing);
    f2.setWindowTitle(QStringLiteral("KLUNK: listing"));
    f2.showCovering();
    f2.setFocus(Qt::ActiveWindowFocusReason);  // the page keys go to the window, not to a control left focused
    c.resize(std::max(c.width(), f2.width()), std::max(c.height(), f2.height()));
    c.clear();
    f2.refresh();
}

// Waits for a key (or a click) on Form2. False when the click closed the screen: nobody is left to see more.
bool WaitForPageKey(Form2& f2)
{
    const bool closed = WaitForForm2() == Form2Action::Closed;
    f2.canvas().clear();
    f2.refresh();
    return !closed;
}

}  // namespace

void ShowLedger()
{
    MainForm().hide();
    Form2& f2 = SecondForm();
    PrepareListingScreen(f2);

    Canvas& c = f2.canvas();
    const int lineHeight = c.textHeight();
    // The page is a fixed block: it stands in the design area, centred on a larger screen.
    const QPoint origin = f2.designOrigin();
    for (const ListingStep& step : LayoutListing(G().ledger, lineHeight)) {
        switch (step.kind) {
        case ListingStep::Text:
        case ListingStep::TotalLine:
            c.setForeColor(step.colour);
            c.drawText(origin.x() + step.x, origin.y() + step.y, FromLedgerText(step.text), step.colour);
            c.setCurrentPos(origin.x(), origin.y() + step.y + lineHeight);
            break;
        case ListingStep::EmptyLine: c.setCurrentPos(origin.x(), origin.y() + step.y + lineHeight); break;
        case ListingStep::WaitForKey:
            f2.refresh();
            TellReportPage();
            if (!WaitForPageKey(f2)) {
                c.setForeColor(kListingEndColour);
                return;
            }
            break;
        }
    }
    c.setForeColor(kListingEndColour);
    f2.refresh();
    TellReportPage();
}

void TellReportPage()
{
    AnnounceLines(SecondForm().canvas().textLines());
}

void PrepareReportScreen()
{
    PrepareListingScreen(SecondForm());
}

}  // namespace klunk
