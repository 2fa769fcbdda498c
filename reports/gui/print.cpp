/*
 * Prints the ledger as text, laid out from the printer's own text widths, line height and page
 * height, once begin has succeeded.
 */
#include "reports/gui/print.h"

#include "platform/local_path.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "reports/print_layout.h"
#include "stage/globals.h"

#include <QString>

namespace klunk {

namespace {
}  // namespace

QString PrintFallbackFolder()
{
    return FromLocalPath(G().HomePath);
}

void PrintLedger()
{
    PrintService& printer = *Printer();
    if (!printer.begin(QStringLiteral("KLUNK budget"), PrintFallbackFolder()))
        return;
    const auto width = [&printer](std::string_view text) { return printer.textWidth(FromLedgerText(text)); };
    int page = 1;
    for (const PrintLine& line : LayoutPrint(G().ledger, width, printer.lineHeight(), printer.pageHeight())) {
        // Lines must come in page order, since pages only move forward; a line for page 3 while
        // page is 1 calls newPage twice.
        for (; page < line.page; ++page)
            printer.newPage();
        printer.drawText(line.x, line.y, FromLedgerText(line.text));
    }
    printer.end();
}

}  // namespace klunk
