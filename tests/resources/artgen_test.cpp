// The generator draws the same bytes every time, and what the program embeds is what it draws.

#include "resources/bitmaps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so two unreadable
// files compare equal. The caller has to rule out emptiness before it trusts a match.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs klunk_artgen into `dir` and lists what it wrote (relative paths, sorted).
QStringList generate(const QString& dir)
{
    QProcess gen;
    gen.setProgram(QStringLiteral(KLUNK_ARTGEN));
    gen.setArguments({"--art", dir + "/art", "--sounds", dir + "/sounds", "--contact", dir + "/contact.png"});
    gen.start();
    // The limit is in milliseconds, so a run gets 100 seconds. The exit code means something only
    // after a normal exit, hence the exit status is tested before it.
    if (!gen.waitForFinished(100000) || gen.exitStatus() != QProcess::NormalExit || gen.exitCode() != 0) {
        // ASSERT macros need a void function, so the failure is recorded here and the empty list
        // makes the caller's ASSERT_FALSE stop the test.
        ADD_FAILURE() << "klunk_artgen failed: " << gen.readAllStandardError().toStdString();
        return {};
    }
    QStringList files;
    for (const QString& sub : {QStringLiteral("art"), QStringLiteral("sounds")})
        for (const QString& f : QDir(dir + "/" + sub).entryList(QDir::Files, QDir::Name))
            files << sub + "/" + f;
    // Added without looking on disk; if it was not written, the emptiness check on its bytes in
    // the first test catches that.
    files << "contact.png";
    return files;
}

TEST(ArtGenerator, TwoRunsGiveIdenticalBytesMatchingTheEmbeddedBitmaps)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QStringList a = generate(first.path());
    const QStringList b = generate(second.path());
    ASSERT_FALSE(a.isEmpty());
    ASSERT_EQ(a, b);

    QStringList expected;
    for (const QString& name : klunk::BitmapNames())
        expected << "art/" + name + ".bmp";
    for (const char* sound : {"ding.wav", "snd1.wav", "snd2.wav", "teddy2.wav"})
        expected << QStringLiteral("sounds/") + sound;
    expected << "contact.png";
    // The generated list runs folder by folder and the expected one follows BitmapNames(), so
    // copies of both are sorted to compare content and not order.
    QStringList sortedA = a, sortedExpected = expected;
    sortedA.sort();
    sortedExpected.sort();
    EXPECT_EQ(sortedA, sortedExpected);

    for (const QString& file : a) {
        const QByteArray one = readAll(first.path() + "/" + file);
        ASSERT_FALSE(one.isEmpty()) << file.toStdString();
        EXPECT_EQ(one, readAll(second.path() + "/" + file)) << file.toStdString() << " differs between runs";
    }
    for (const QString& name : klunk::BitmapNames())
        EXPECT_EQ(readAll(first.path() + "/art/" + name + ".bmp"), readAll(klunk::BitmapPath(name)))
            << name.toStdString() << ": the embedded bitmap is not what the generator draws";
}

TEST(ArtGenerator, RefusesAnUnknownOptionWithoutWriting)
{
    QTemporaryDir dir;
    QProcess gen;
    // The temporary folder is passed along with the bad option, so output sent there in spite of
    // the refusal would show up in the last check.
    gen.start(QStringLiteral(KLUNK_ARTGEN), {"--paint", dir.path()});
    ASSERT_TRUE(gen.waitForFinished(30000));
    EXPECT_NE(gen.exitCode(), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
