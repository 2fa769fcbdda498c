// Sound and printing come from modules beside the program, loaded with their first use: what the program
// does through them is unchanged, and a missing module leaves it silent, or not printing with a message.

#include "platform/modules.h"
#include "platform/printer.h"
#include "platform/qt_services.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klunk {
namespace {

const QString kModules = QStringLiteral(KLUNK_MODULE_DIR);
const QString kSound = QStringLiteral(KLUNK_SHARE_DIR "/ding.wav");

class ModulesTest : public ::testing::Test {
protected:
    test::TestServices services;
    QTemporaryDir home;
};

TEST_F(ModulesTest, SoundModuleLoadsWithTheFirstSoundThatCanPlay)
{
    QtSoundService sound(kModules);
    sound.play(home.filePath("missing.wav"), false);
    sound.play(home.path(), true);
    EXPECT_FALSE(sound.loaded()) << "loaded for a sound that cannot play";
    sound.play(kSound, false);
    EXPECT_TRUE(sound.loaded());
    // Another sound goes to the same player; a missing one now ends the one playing, and neither fails.
    sound.play(kSound, true);
    sound.play(home.filePath("missing.wav"), false);
    EXPECT_TRUE(sound.loaded());
}

TEST_F(ModulesTest, WithoutTheSoundModuleEverySoundIsSilent)
{
    QtSoundService sound(home.path());
    sound.play(kSound, false);
    sound.play(kSound, true);
    EXPECT_FALSE(sound.loaded());
    EXPECT_TRUE(services.messages.asked.empty()) << "a missing sound module is no reason for a message box";
}

// A named pipe is never handed to the sound library, which would open it on a thread of its own that the window
// then waits for: no player is loaded for it, and a loaded player is handed nothing. Were the pipe opened, a writer
// could now open it without waiting; with no reader the open fails at once.
TEST_F(ModulesTest, ANamedPipeIsNeverHandedToThePlayer)
{
    const QString pipe = home.filePath("pipe.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QtSoundService sound(kModules);
    sound.play(pipe, false);
    sound.play(pipe, true);
    EXPECT_FALSE(sound.loaded()) << "no player is loaded for a sound that cannot play";

    sound.play(kSound, false);
    ASSERT_TRUE(sound.loaded());
    EXPECT_EQ(sound.handedOn(), kSound);
    sound.play(pipe, false);
    EXPECT_TRUE(sound.handedOn().isEmpty());
    sound.play(pipe, true);
    EXPECT_TRUE(sound.handedOn().isEmpty());

    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    const int error = errno;
    if (writer >= 0)
        ::close(writer);
    EXPECT_LT(writer, 0) << "the pipe was opened for reading";
    EXPECT_EQ(error, ENXIO);
}

// A document printed through the module: the module's messages reach the program's own message service.
TEST_F(ModulesTest, PrintingModuleLoadsWithTheFirstDocumentAndFallsBackToPdf)
{
    LazyPrintService printer(kModules, QtPrintService::Destination::PdfFile);
    EXPECT_FALSE(printer.loaded());
    EXPECT_EQ(printer.drawText(0, 0, "before"), 0);
    EXPECT_FALSE(printer.end()) << "a document that never began cannot end well";

    ASSERT_TRUE(printer.begin("KLUNK", home.path()));
    EXPECT_TRUE(printer.loaded());
    EXPECT_GT(printer.pageHeight(), 0);
    EXPECT_GT(printer.lineHeight(), 0);
    EXPECT_GT(printer.drawText(1440, 1440, "Budget"), 0);
    printer.newPage();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    printer.printImage(picture);
    ASSERT_TRUE(printer.end());

    const QStringList pdfs = QDir(home.path()).entryList({"klunk-print-*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("The document was saved as a PDF file:"));
    EXPECT_TRUE(services.messages.asked[0].text.endsWith(pdfs[0]));

    // A second document goes through the module loaded for the first.
    ASSERT_TRUE(printer.begin("KLUNK", home.path()));
    ASSERT_TRUE(printer.end());
    EXPECT_EQ(QDir(home.path()).entryList({"klunk-print-*.pdf"}, QDir::Files).size(), 2);
}

TEST_F(ModulesTest, WithoutThePrintingModuleNothingPrintsAndThePersonIsTold)
{
    LazyPrintService printer(home.path());
    EXPECT_FALSE(printer.begin("KLUNK", home.path()));
    EXPECT_FALSE(printer.loaded());
    EXPECT_EQ(printer.drawText(0, 0, "lost"), 0);
    printer.newPage();
    EXPECT_FALSE(printer.end());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("Nothing was printed"));
    EXPECT_EQ(services.messages.asked[0].icon, Icon::Exclamation);
    EXPECT_TRUE(QDir(home.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST_F(ModulesTest, TheProgramPrintsThroughTheLazyPrinter)
{
    EXPECT_NE(dynamic_cast<LazyPrintService*>(Printer()), nullptr);
}

TEST_F(ModulesTest, AModuleWithoutTheFactoryIsNoModule)
{
    QString error;
    EXPECT_EQ(ModuleFunction(kModules, kSoundModule, "no_such_factory", &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_EQ(ModuleFunction(home.path(), kPrintModule, kPrintFactory, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(ModuleFunction(kModules, kPrintModule, kPrintFactory, nullptr), nullptr);
}

}  // namespace
}  // namespace klunk
