#pragma once
// reports/gui/: the reports' windows.

namespace klunk {

// Lists the ledger and its totals on Form2 with Form1 hidden, page by page, waiting for a key on Form2 between
// pages. Returns when the listing is drawn; the screen stays up until a click on it brings Form1 back. A click
// during a page wait closes the screen, and the listing stops there.
void ShowLedger();

// Form2 made ready as the listing's screen, for the other reports shown in its style: its design font and the
// arrow, its controls hidden, shown covering the screen, cleared black, the keys on the window.
void PrepareReportScreen();

// Tells a screen reader the page now on the report screen, as its lines read.
void TellReportPage();

}  // namespace klunk
