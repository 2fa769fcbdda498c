/*
 * Passes print calls on to a printer made by the printing module, which the first begin() loads.
 * Until that has succeeded, measurements give 0 and drawing does nothing. Printer() returns a
 * reference to the current pointer, so assigning to it switches the service for later callers.
 */
#include "platform/printer.h"

#include "platform/modules.h"
#include "platform/services.h"

namespace klunk {

PrintService*& Printer()
{
    static LazyPrintService qtPrinter;
    static PrintService* current = &qtPrinter;
    return current;
}

LazyPrintService::LazyPrintService(QString moduleFolder, QtPrintService::Destination destination)
    : m_folder(std::move(moduleFolder)), m_destination(destination)
{
}

LazyPrintService::~LazyPrintService() = default;

bool LazyPrintService::begin(const QString& documentName, const QString& fallbackFolder)
{
    // A loaded printer is kept for later documents; after a failed load the pointer stays null, so
    // the next begin() tries again.
    if (!m_printer) {
        QString error;
        const auto make = reinterpret_cast<MakePrintService>(
            ModuleFunction(m_folder.isEmpty() ? ProgramModuleFolder() : m_folder, kPrintModule, kPrintFactory, &error));
        if (!make) {
            Ask(QStringLiteral("Nothing was printed: the printing part of KLUNK could not be loaded:\n%1").arg(error),
                Buttons::Ok, Icon::Exclamation);
            return false;
        }
        // The factory takes a plain int, hence the cast; m_printer owns the result.
        m_printer.reset(make(int(m_destination)));
    }
    return m_printer->begin(documentName, fallbackFolder);
}

int LazyPrintService::pageHeight() const
{
    return m_printer ? m_printer->pageHeight() : 0;
}

int LazyPrintService::textWidth(const QString& text) const
{
    return m_printer ? m_printer->textWidth(text) : 0;
}

int LazyPrintService::lineHeight() const
{
    return m_printer ? m_printer->lineHeight() : 0;
}

int LazyPrintService::drawText(int x, int y, const QString& text)
{
    return m_printer ? m_printer->drawText(x, y, text) : 0;
}

void LazyPrintService::newPage()
{
    if (m_printer)
        m_printer->newPage();
}

void LazyPrintService::printImage(const QImage& image)
{
    if (m_printer)
        m_printer->printImage(image);
}

bool LazyPrintService::end()
{
    // Without a loaded printer this returns false and shows no message, as begin() has already
    // reported a failed load.
    return m_printer && m_printer->end();
}

}  // namespace klunk
