#include "platform/printer.h"

#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace klunk {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerPixel = 15;  // a window's picture prints at its size on a 96 dpi screen
// A PDF has no unprintable edge of its own; it gets a typical printer's, so that a printed copy keeps every letter.
constexpr double kPdfMarginPoints = 6 / 25.4 * 72;  // 6 mm

// The font a printer uses when the program sets none: a plain 10 point sans. Font sizes are set in twips, the
// painter's unit, since point sizes under a scaled painter come out wrong.
QFont DefaultPrinterFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(10 * kTwipsPerPoint));
    return font;
}

QDateTime Now()
{
    return Services().clock ? Services().clock->now() : QDateTime::currentDateTime();
}

}  // namespace

PrintService*& Printer()
{
    static QtPrintService qtPrinter;
    static PrintService* current = &qtPrinter;
    return current;
}

QString NewPdfFileName(const QString& folder, const QDateTime& stamp)
{
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    const QString stem = QStringLiteral("klunk-print-") + stamp.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf"));
    return path;
}

QtPrintService::QtPrintService(Destination destination) : m_destination(destination), m_font(DefaultPrinterFont()) {}

QtPrintService::~QtPrintService() = default;

bool QtPrintService::begin(const QString& documentName, const QString& fallbackFolder)
{
    m_painter.reset();
    m_printer.reset();
    m_failed = false;
    m_pdfFile.clear();

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (m_destination == Destination::DefaultPrinter && !info.isNull()) {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_pdfFile = NewPdfFileName(fallbackFolder, Now());
        m_printer->setOutputFileName(m_pdfFile);
    }
    m_printer->setDocName(documentName);
    // Without a full page Qt adds margins of its own; the layout counts from the printable area instead.
    m_printer->setFullPage(true);

    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        const QString message = m_pdfFile.isEmpty()
                                    ? QStringLiteral("Nothing was printed: the printer \"%1\" could not be started.")
                                          .arg(info.printerName())
                                    : QStringLiteral("Nothing was printed: the PDF file could not be written:\n%1")
                                          .arg(QDir::toNativeSeparators(m_pdfFile));
        m_painter.reset();
        m_printer.reset();
        m_pdfFile.clear();
        Ask(message, Buttons::Ok, Icon::Exclamation);
        return false;
    }

    QPageLayout layout = m_printer->pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    QMarginsF unprintable = layout.minimumMargins();
    if (!m_pdfFile.isEmpty())
        unprintable = unprintable | QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints);
    m_pageWidth = int((paper.width() - unprintable.left() - unprintable.right()) * kTwipsPerPoint);
    m_pageHeight = int((paper.height() - unprintable.top() - unprintable.bottom()) * kTwipsPerPoint);

    const double scale = m_printer->resolution() / 1440.0;
    m_painter->scale(scale, scale);
    m_painter->translate(unprintable.left() * kTwipsPerPoint, unprintable.top() * kTwipsPerPoint);
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
    return true;
}

int QtPrintService::pageHeight() const
{
    return m_pageHeight;
}

int QtPrintService::textWidth(const QString& text) const
{
    const QFontMetricsF metrics = m_printer ? QFontMetricsF(m_font, m_printer.get()) : QFontMetricsF(m_font);
    return int(std::lround(metrics.horizontalAdvance(text)));
}

int QtPrintService::lineHeight() const
{
    const QFontMetricsF metrics = m_printer ? QFontMetricsF(m_font, m_printer.get()) : QFontMetricsF(m_font);
    return int(std::lround(metrics.height()));
}

int QtPrintService::drawText(int x, int y, const QString& text)
{
    if (!active())
        return 0;
    const QFontMetricsF metrics(m_font, m_printer.get());
    m_painter->drawText(QPointF(x, y + metrics.ascent()), text);
    return textWidth(text);
}

void QtPrintService::newPage()
{
    if (active() && !m_printer->newPage())
        fail(QStringLiteral("The printer reported an error: the document was not printed whole."));
}

void QtPrintService::printImage(const QImage& image)
{
    if (!active() || image.isNull())
        return;
    const double width = image.width() * kTwipsPerPixel;
    const double height = image.height() * kTwipsPerPixel;
    const double shrink = std::min({1.0, m_pageWidth / width, m_pageHeight / height});
    m_painter->drawImage(QRectF(0, 0, width * shrink, height * shrink), image);
}

bool QtPrintService::end()
{
    if (!m_painter)
        return false;
    bool ok = !m_failed;
    if (m_painter->isActive())
        ok = m_painter->end() && ok;
    ok = ok && m_printer->printerState() != QPrinter::Error;
    if (ok && !m_pdfFile.isEmpty())
        ok = QFileInfo(m_pdfFile).size() > 0;
    const bool alreadyTold = m_failed;
    m_painter.reset();
    m_printer.reset();

    if (!ok) {
        if (!alreadyTold)
            Ask(QStringLiteral("The printer reported an error: the document may not have been printed."), Buttons::Ok,
                Icon::Exclamation);
        return false;
    }
    if (!m_pdfFile.isEmpty()) {
        const QString where =
            m_destination == Destination::PdfFile
                ? QStringLiteral("The document was saved as a PDF file:\n%1")
                : QStringLiteral("No printer is installed, so the document was saved as a PDF file:\n%1");
        Ask(where.arg(QDir::toNativeSeparators(m_pdfFile)), Buttons::Ok, Icon::Information);
    }
    return true;
}

void QtPrintService::fail(const QString& message)
{
    m_failed = true;
    if (m_painter && m_painter->isActive())
        m_painter->end();
    Ask(message, Buttons::Ok, Icon::Exclamation);
}

}  // namespace klunk
