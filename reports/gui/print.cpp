#include "reports/gui/print.h"

#include "platform/printer.h"
#include "reports/print_layout.h"
#include "shell/globals.h"

#include <QString>

namespace klunk {

namespace {
QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
}  // namespace

QString PrintFallbackFolder()
{
    return QString::fromLocal8Bit(G().HomePath.c_str());
}

void PrintLedger()
{
    PrintService& printer = *Printer();
    if (!printer.begin(QStringLiteral("KLUNK budget"), PrintFallbackFolder()))
        return;
    const auto width = [&printer](std::string_view text) { return printer.textWidth(Latin1(text)); };
    int page = 1;
    for (const PrintLine& line : LayoutPrint(G().ledger, width, printer.lineHeight(), printer.pageHeight())) {
        for (; page < line.page; ++page)
            printer.newPage();
        printer.drawText(line.x, line.y, Latin1(line.text));
    }
    printer.end();
}

}  // namespace klunk
