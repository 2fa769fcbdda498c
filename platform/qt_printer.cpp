#include "platform/printer.h"

#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <unistd.h>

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
    discardPdfPart();

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (m_destination == Destination::DefaultPrinter && !info.isNull()) {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_pdfFile = NewPdfFileName(fallbackFolder, Now());
        // Written under a new name of its own and renamed only when whole, so a cut-off file never passes
        // for the document and nothing at a predictable name is followed.
        QTemporaryFile part(m_pdfFile + QStringLiteral(".XXXXXX.part"));
        part.setAutoRemove(false);
        if (part.open())
            m_pdfPart = part.fileName();
        m_printer->setOutputFileName(m_pdfPart.isEmpty() ? m_pdfFile : m_pdfPart);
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
        discardPdfPart();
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
    // A window's picture prints at its logical size, whatever scale it was drawn at.
    const double width = image.deviceIndependentSize().width() * kTwipsPerPixel;
    const double height = image.deviceIndependentSize().height() * kTwipsPerPixel;
    const double shrink = std::min({1.0, m_pageWidth / width, m_pageHeight / height});
    // Stored losslessly: a PDF would otherwise keep it as a JPEG, whose artefacts show on the chart's flat colours.
    m_painter->setRenderHint(QPainter::LosslessImageRendering);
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
    const bool alreadyTold = m_failed;
    m_painter.reset();
    m_printer.reset();

    if (!m_pdfFile.isEmpty()) {
        const QString why = ok ? finishPdf() : QStringLiteral("the document could not be drawn whole");
        if (!why.isEmpty()) {
            discardPdfPart();
            if (!alreadyTold)
                Ask(QStringLiteral("Nothing was printed: the PDF file could not be written, as %1.\n%2")
                        .arg(why, QDir::toNativeSeparators(m_pdfFile)),
                    Buttons::Ok, Icon::Exclamation);
            return false;
        }
    }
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

namespace {
// A PDF ends with the offset of its cross-reference table and "%%EOF"; a file cut short by a full disk lacks
// them or points past its end.
bool PdfIsWhole(const QByteArray& pdf)
{
    const QByteArray tail = pdf.right(64).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool number = false;
    const qint64 xref = tail.mid(at + 9, tail.size() - 5 - at - 9).trimmed().toLongLong(&number);
    return number && xref > 0 && pdf.mid(xref, 4) == "xref";
}
}  // namespace

QString QtPrintService::finishPdf()
{
    QFile part(m_pdfPart);
    if (m_pdfPart.isEmpty() || !part.open(QIODevice::ReadWrite))
        return QStringLiteral("its file could not be opened");
    if (!PdfIsWhole(part.readAll()))
        return QStringLiteral("the file came out incomplete (the disk may be full)");
    if (!part.flush() || ::fsync(part.handle()) != 0)
        return QStringLiteral("the disk did not confirm the write");
    part.close();
    // rename() never replaces: a file that took the name meanwhile is kept.
    if (!QFile::rename(m_pdfPart, m_pdfFile))
        return QStringLiteral("it could not be given its name");
    m_pdfPart.clear();
    return {};
}

void QtPrintService::discardPdfPart()
{
    if (!m_pdfPart.isEmpty())
        QFile::remove(m_pdfPart);
    m_pdfPart.clear();
}

void QtPrintService::fail(const QString& message)
{
    m_failed = true;
    if (m_painter && m_painter->isActive())
        m_painter->end();
    Ask(message, Buttons::Ok, Icon::Exclamation);
}

}  // namespace klunk

extern "C" Q_DECL_EXPORT klunk::PrintService* klunk_make_print_service(int destination)
{
    return new klunk::QtPrintService(klunk::QtPrintService::Destination(destination));
}
