#pragma once
// The default printer as the reports use it: a document of pages laid out in twips (1440 to the inch) from the
// top left corner of the printable area, text in the printer's own font, or a window's picture as a page.
// `Printer()` holds the service in use; the program prints through Qt, tests put a recording stand-in there.

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace klunk {

class PrintService {
public:
    virtual ~PrintService() = default;
    // Starts a document. `fallbackFolder` is where a PDF goes when no printer is installed ("" = the current
    // folder). False when nothing can be printed; the user has been told why.
    virtual bool begin(const QString& documentName, const QString& fallbackFolder) = 0;
    // Height of the printable area in twips.
    virtual int pageHeight() const = 0;
    // Width of a text and the height of a line in the printer's font, in twips.
    virtual int textWidth(const QString& text) const = 0;
    virtual int lineHeight() const = 0;
    // Draws a text with its top left corner at (x, y) twips; returns its width.
    virtual int drawText(int x, int y, const QString& text) = 0;
    virtual void newPage() = 0;
    // Prints a window's picture on the current page: 15 twips to the pixel, as the window shows it on the
    // screen, shrunk to the page when it is larger.
    virtual void printImage(const QImage& image) = 0;
    // Ends the document and sends it off. False when the printer reported an error; the user has been told.
    virtual bool end() = 0;
};

// The service the reports print through.
PrintService*& Printer();

// Prints on the system's default printer through Qt (the printing module holds it). With no printer installed (or when
// asked for a file), the document goes to a new PDF file "klunk-print-<date>-<time>.pdf" in the fallback folder, and
// after the end a message says where. Printer errors end in a message, never in a crash.
class QtPrintService : public PrintService {
public:
    enum class Destination { DefaultPrinter, PdfFile };
    explicit QtPrintService(Destination destination = Destination::DefaultPrinter);
    ~QtPrintService() override;

    bool begin(const QString& documentName, const QString& fallbackFolder) override;
    int pageHeight() const override;
    int textWidth(const QString& text) const override;
    int lineHeight() const override;
    int drawText(int x, int y, const QString& text) override;
    void newPage() override;
    void printImage(const QImage& image) override;
    bool end() override;

    // The PDF file of the last document that went to a file, "" when it went to a printer.
    const QString& pdfFile() const { return m_pdfFile; }

private:
    void fail(const QString& message);
    // Checks the finished PDF, syncs it and gives it its name; returns what failed, empty when it is in place.
    QString finishPdf();
    void discardPdfPart();
    bool active() const { return m_painter != nullptr && !m_failed; }

    Destination m_destination;
    QFont m_font;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_pdfFile;
    QString m_pdfPart;    // the PDF while it is written, under a temporary name beside m_pdfFile
    int m_pageWidth = 0;  // printable area in twips
    int m_pageHeight = 0;
    bool m_failed = false;
};

// The program's printer: a QtPrintService from the printing module (modules.h), loaded with the first document,
// so that a start does not wait for the printing libraries. Without the module nothing prints and a message says
// why.
class LazyPrintService : public PrintService {
public:
    // moduleFolder: where the printing module lies; empty for the program's own folder.
    explicit LazyPrintService(QString moduleFolder = {},
                              QtPrintService::Destination destination = QtPrintService::Destination::DefaultPrinter);
    ~LazyPrintService() override;

    bool begin(const QString& documentName, const QString& fallbackFolder) override;
    int pageHeight() const override;
    int textWidth(const QString& text) const override;
    int lineHeight() const override;
    int drawText(int x, int y, const QString& text) override;
    void newPage() override;
    void printImage(const QImage& image) override;
    bool end() override;

    // Whether the module has been loaded.
    bool loaded() const { return m_printer != nullptr; }

private:
    QString m_folder;
    QtPrintService::Destination m_destination;
    std::unique_ptr<PrintService> m_printer;
};

// A new file name in `folder` for a PDF printed at `stamp`, e.g. "klunk-print-2026-12-13-153012.pdf"; a name
// already taken gets "-2", "-3", ... before the extension.
QString NewPdfFileName(const QString& folder, const QDateTime& stamp);

}  // namespace klunk
