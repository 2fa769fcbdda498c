/*
 * Checks the printed ledger twice over: as calls to a printer and as a finished PDF. print() puts
 * a ledger into the globals and runs PrintLedger(), which draws on whatever service Printer()
 * points to. Under the plain fixture that is the recording printer, whose texts carry page and
 * position in twips and can be compared exactly. PdfReportTest points it at a QtPrintService
 * instead, so the output lands in the test's own home folder, where the tests look at the files,
 * the message shown and, through pdftotext and pdfimages, the content.
 */
#include "reports/gui/print.h"
#include "tests/reports/report_test_ledgers.h"
#include "tests/reports/report_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>

namespace klunk::test {
namespace {

// The stored field still has the blanks that pad it, and find() compares whole texts, so the tests
// look rows up by this rather than by the short name they put in.
QString Name(const Ledger& ledger, int row)
{
    return QString::fromLatin1(ledger.Items[row].ItemName.c_str());
}

// Amounts are aligned by their end, so the tests check x plus 100 twips a character: "100.00" must
// start at 5400 to end at 6000.
int RightEdge(const RecordingPrinter::Text& t)
{
    return t.x + int(t.text.size()) * RecordingPrinter::kCharacterWidth;
}

class PrintReportTest : public ReportWindowFixture {
protected:
    // PrintLedger() takes no argument and reads the ledger from the globals, so it has to be
    // stored there first. The ledger is handed back so that a test can build it in the call and
    // still look up its row names.
    Ledger print(const Ledger& ledger)
    {
        G().ledger = ledger;
        PrintLedger();
        return ledger;
    }
};

TEST_F(PrintReportTest, ExpensesRunOnToASecondPageAndTheTotalsFollowThem)
{
    const Ledger ledger = print(Budget(3, 30));  // expense rows 5 to 34, end marker at row 35

    EXPECT_EQ(printer.begins, 1);
    EXPECT_EQ(printer.ends, 1);
    EXPECT_EQ(printer.page, 2);
    EXPECT_EQ(printer.folder, QString::fromStdString(G().HomePath));
    EXPECT_TRUE(services.messages.asked.empty()) << "no message when it went well";

    const auto* heading = printer.find(Name(ledger, 0));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text.size(), 25) << "the whole field";
    EXPECT_EQ(heading->page, 1);
    EXPECT_EQ(heading->y, 0);
    EXPECT_EQ(printer.find(Name(ledger, 1))->y, 240);
    const auto* income = printer.find(Name(ledger, 2));
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->y, 5 * 240);
    // find() points into the recorded texts, so the next element is the text drawn right after the
    // name, which is the row's amount.
    const auto& incomeAmount = *(income + 1);
    EXPECT_EQ(incomeAmount.text, "100.00");
    EXPECT_EQ(RightEdge(incomeAmount), 6000);

    // An expense row's place follows from its index, 28 slots to a page and 480 twips a slot: row
    // 27 gives (27 + 1) * 480 = 13440, and row 28 starts again at 480 on page 2.
    for (int r = 5; r <= 34; ++r) {
        const auto* name = printer.find(Name(ledger, r));
        ASSERT_NE(name, nullptr) << r;
        EXPECT_EQ(name->x, 0) << r;
        EXPECT_EQ(name->page, r <= 27 ? 1 : 2) << r;
        EXPECT_EQ(name->y, (r % 28 + 1) * 480) << r;
        const auto& amount = *(name + 1);
        EXPECT_EQ(amount.text, "10.00") << r;
        EXPECT_EQ(amount.y, name->y) << r;
        EXPECT_EQ(RightEdge(amount), 7500) << r;
    }
    EXPECT_EQ(printer.find(Name(ledger, 5))->y, 2880);
    EXPECT_EQ(printer.find(Name(ledger, 27))->y, 13440);
    EXPECT_EQ(printer.find(Name(ledger, 28))->y, 480);
    EXPECT_EQ(printer.find(Name(ledger, 34))->y, 3360);

    // Guards the negative indexing below, which needs three texts to be there.
    ASSERT_GE(printer.texts.size(), 3u);
    const auto* totals = &printer.texts.end()[-3];
    const QString expected[] = {"Income Totals $ 300.00", "Expenses Total $ 300.00", "Current Balance is $ 0.00"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(totals[i].text, expected[i]);
        EXPECT_EQ(totals[i].page, 2);
        // Row 34 sits at 3360, so the totals are due at 4080, 4320 and 4560.
        EXPECT_EQ(totals[i].y, 3360 + (3 + i) * 240) << "three lines below row 34, then one line apart";
        EXPECT_EQ(RightEdge(totals[i]), 4500);
    }
}

// Row 27 fills the last slot of page 1. Three lines below it would be 14160, still within the page
// height of 15840, yet the page turns after that slot and the totals go to page 2.
TEST_F(PrintReportTest, LastExpenseRowTwentySevenPutsTheTotalsOnTopOfANewPage)
{
    print(Budget(3, 23));  // expense rows 5 to 27

    EXPECT_EQ(printer.page, 2);
    const auto* totals = &printer.texts.end()[-3];
    EXPECT_EQ(totals[0].page, 2);
    EXPECT_EQ(totals[0].y, 2 * 240) << "below the two empty lines";
    EXPECT_EQ(totals[2].y, 4 * 240);
    EXPECT_EQ(totals[-1].page, 1) << "row 27's amount stays on the first page";
}

TEST_F(PrintReportTest, NegativeBalanceAndZeroExpenses)
{
    // The totals are overwritten after the rows are built. The rows alone would give 10 for
    // expenses and 90 for the balance, so this also pins that the report prints the stored totals.
    Ledger ledger = Budget(1, 1);
    ledger.ExpenseTotal = 0;
    ledger.Balance = -12.5;
    print(ledger);

    EXPECT_NE(printer.find("Expenses Total $ 0.00"), nullptr);
    EXPECT_NE(printer.find("Current Balance is $ -12.50"), nullptr);
}

TEST_F(PrintReportTest, PrinterThatCannotStartGetsNothing)
{
    printer.refuseToBegin = true;
    print(Budget(3, 3));
    // The recorder counts the call before it refuses. After a refusal nothing may be drawn, and
    // end() must not be called for a document that never began.
    EXPECT_EQ(printer.begins, 1);
    EXPECT_TRUE(printer.texts.empty());
    EXPECT_EQ(printer.ends, 0);
}

// The printed report through Qt into a PDF file, as it goes when no printer is installed.
class PdfReportTest : public PrintReportTest {
protected:
    void SetUp() override
    {
        // The base must run first: it remembers the former printer and installs the recording one.
        // Swapped round, it would replace the PDF service again and keep it as the printer to
        // restore.
        PrintReportTest::SetUp();
        Printer() = &pdf;
    }
    QStringList pdfFiles() const { return QDir(home.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    QtPrintService pdf{QtPrintService::Destination::PdfFile};
};

// y grows downwards from the top of the page, so yMin is the upper edge of the word.
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

// The words of a PDF with their boxes in points, from `pdftotext -bbox`.
std::vector<Word> PdfWords(const QString& file)
{
    QProcess process;
    process.start("/usr/bin/pdftotext", {"-bbox", file, "-"});
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that has a result.
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

TEST_F(PdfReportTest, AmountsEndAtTheirColumnInTheRealDocument)
{
    if (!QFileInfo::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    Ledger ledger = Budget(3, 30);
    // Replaces the first expense row, so that its name and amount each give a word to search for.
    // The totals keep their old values, which does not matter here as positions are checked.
    PutRow(ledger, 5, 'e', "Piano lessons", "  1234.5");
    print(ledger);

    // The name holds a date and time, so this exact match depends on a fixed clock.
    ASSERT_EQ(pdfFiles(), QStringList{"klunk-print-2026-03-07-103000.pdf"});
    const QString file = home.filePath(pdfFiles()[0]);
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].icon, Icon::Information);
    EXPECT_TRUE(services.messages.asked[0].text.contains(QDir::toNativeSeparators(file)));

    // Twips count from a printable area that starts 6 mm in from the paper's edges, as on a typical printer, so
    // that a printed copy of the PDF keeps the first letters of every line.
    const double margin = 6 / 25.4 * 72;
    const auto words = PdfWords(file);
    const auto amount = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "1,234.50"; });
    ASSERT_NE(amount, words.end());
    // A twip is a twentieth of a point: 7500 twips are 375 points, and with the margin of about 17
    // the amount must end near 392.
    EXPECT_NEAR(amount->xMax, margin + 7500 / 20.0, 1.0) << "right edge at 7500 twips";
    const auto piano = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Piano"; });
    ASSERT_NE(piano, words.end());
    EXPECT_NEAR(piano->xMin, margin, 1.0);
    // 2880 twips are 144 points, so the row is due about 161 points down.
    EXPECT_NEAR(piano->yMin, margin + 2880 / 20.0, 2.0) << "row 5 at 2880 twips from the top";
    const auto heading = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Budget"; });
    ASSERT_NE(heading, words.end());
    EXPECT_GT(heading->yMin, margin - 1.0) << "the first line clears the top edge";
}

// The graph's picture: flat colours with sharp edges, which a JPEG would fringe with artefacts.
TEST_F(PdfReportTest, PictureIsStoredLosslessly)
{
    if (!QFileInfo::exists("/usr/bin/pdfimages"))
        GTEST_SKIP() << "pdfimages is not installed";
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 128));
    QPainter painter(&picture);
    painter.fillRect(40, 30, 120, 90, QColor(255, 0, 0));
    painter.fillRect(160, 120, 100, 80, QColor(255, 255, 0));
    // Ends the painting before the picture is handed to the printer.
    painter.end();
    ASSERT_TRUE(pdf.begin("KLUNK graph", home.path()));
    pdf.printImage(picture);
    ASSERT_TRUE(pdf.end());
    ASSERT_EQ(pdfFiles().size(), 1);
    const QString file = home.filePath(pdfFiles()[0]);

    QProcess list;
    list.start("/usr/bin/pdfimages", {"-list", file});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "a header of two lines and the one image";
    // simplified() squeezes the padded table to single blanks, which makes index 8 the encoding
    // column of the listing.
    EXPECT_NE(lines[2].simplified().split(' ').value(8), "jpeg") << lines[2].toStdString();

    QProcess extract;
    extract.start("/usr/bin/pdfimages", {"-png", file, home.filePath("image")});
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QImage stored(home.filePath("image-000.png"));
    // QImage also compares the pixel format, so the extracted PNG is converted to the format the
    // picture was drawn in.
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), picture) << "every pixel as drawn";
}

TEST_F(PdfReportTest, EveryPrintGetsANewFile)
{
    print(Budget(2, 2));
    print(Budget(2, 2));
    // Both prints get the same time stamp, so the second takes the suffix "-2". It is listed first
    // because '-' sorts before '.'.
    EXPECT_EQ(pdfFiles(), (QStringList{"klunk-print-2026-03-07-103000-2.pdf", "klunk-print-2026-03-07-103000.pdf"}));
    EXPECT_EQ(services.messages.asked.size(), 2u);
}

TEST_F(PdfReportTest, FileThatCannotBeWrittenEndsInAMessage)
{
    // The folders on this path do not exist, and printing is not expected to create them.
    G().HomePath = home.filePath("no/such/folder/").toStdString();
    print(Budget(2, 2));

    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].icon, Icon::Exclamation);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("Nothing was printed"));
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// A disk that fills while the PDF is written (a file size limit stands in for it; it binds root too): the
// person is told what failed, and neither the cut-off file nor its temporary one stays behind.
TEST_F(PdfReportTest, FullDiskLeavesNoFileAndSaysSo)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error the program can report, so this comes before the limit is
    // lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be set again without
    // privileges.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    print(Budget(20, 60));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are both back before the first ASSERT, which could otherwise leave the
    // test early and pass them on to later tests.
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].icon, Icon::Exclamation);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("Nothing was printed: the PDF file could not be written"))
        << services.messages.asked[0].text.toStdString();
    // Lists files of all names, not just PDFs, so that a leftover temporary file would show.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty())
        << QDir(home.path()).entryList().join(' ').toStdString();
}

TEST_F(PdfReportTest, FinishedPdfIsWholeAndAloneInItsFolder)
{
    print(Budget(20, 60));
    const QStringList files = QDir(home.path()).entryList(QDir::Files);
    ASSERT_EQ(files, QStringList{"klunk-print-2026-03-07-103000.pdf"});
    QFile file(home.filePath(files[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A complete PDF closes with this marker, so a file cut short would fail here.
    EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF"));
    EXPECT_EQ(services.messages.asked[0].icon, Icon::Information);
}

}  // namespace
}  // namespace klunk::test
