// klunk_artgen: draws every bitmap and synthesises every sound of KLUNK, deterministically.
//   klunk_artgen [--art DIR] [--sounds DIR] [--contact FILE] [--icons DIR] [--font FILE] [--only NAME[,NAME]]
// Writes DIR/<name>.bmp for every bitmap, the four WAV files into the sounds folder, the contact sheet and
// the desktop icon as klunk-<size>.png at each size a desktop theme wants.

#include "common.h"
#include "pictures.h"
#include "sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

#ifndef KLUNK_ART_FONT_FILE
// A build can define this macro to use another font, and --font overrides it at run time. It must
// expand to a plain string literal because QStringLiteral pastes it at compile time.
#define KLUNK_ART_FONT_FILE "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
#endif

namespace {

// Returns the exit status, so main can report and stop in one statement: return fail(...).
int fail(const QString& message)
{
    std::fprintf(stderr, "klunk_artgen: %s\n", qPrintable(message));
    return 1;
}

// An existing file is replaced, and a short write counts as failure just like a failed open.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs a GUI application for fonts, but never a screen: the build may run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // An empty path means that output was not asked for, and its block further down is skipped.
    QString artDir, soundDir, contactFile, iconDir, fontFile = QStringLiteral(KLUNK_ART_FONT_FILE);
    QStringList only;
    const QStringList args = app.arguments();
    // Options come in pairs, so i moves twice per round: with "--art out --only calc", i is 1,
    // takes "out" at 2, then resumes at 3.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (i + 1 >= args.size())
            return fail("missing value after " + a);
        const QString value = args[++i];
        if (a == "--art")
            artDir = value;
        else if (a == "--sounds")
            soundDir = value;
        else if (a == "--contact")
            contactFile = value;
        else if (a == "--icons")
            iconDir = value;
        else if (a == "--font")
            fontFile = value;
        else if (a == "--only")
            only = value.split(',');
        else
            return fail("unknown option " + a);
    }
    // The font has to be set before any maker runs. The check applies to every run, so even a
    // sounds-only call stops here without a readable font.
    klunk::art::setFontFile(fontFile);
    if (!klunk::art::fontLoaded())
        return fail("cannot read the lettering font " + fontFile + " (Debian package fonts-liberation2)");

    using Maker = std::function<QVector<klunk::art::Picture>()>;
    // The names serve only to match --only; the files are named after the pictures a maker
    // returns.
    const QList<QPair<QStringList, Maker>> makers = {
        {{"brumb", "brumbtoo", "klunkicon"}, klunk::art::bearPortraits},
        {{"buttonbar", "btnnew", "btnexplist", "btnaddexp", "btnchange", "btnremove", "btnsave", "btnlist", "btnprint",
          "btngraph", "calc", "aniabout0", "anishow0", "anifiles0"},
         klunk::art::controlPictures},
        {{"feeshie3"}, klunk::art::aquarium},
        {{"cycle00", "face00"}, klunk::art::tricycleFrames},
        {{"long1", "twisky1", "nisky1"}, klunk::art::skies},
        {{"tikkr1", "tikkr2"}, klunk::art::airship},
        {{"fibear3", "ralphbb3", "squish"}, klunk::art::slides},
        {{"orbilogo"}, klunk::art::logo},
    };

    QVector<klunk::art::Picture> pictures;
    // Both outputs share one set of pictures, so each maker runs at most once.
    if (!artDir.isEmpty() || !contactFile.isEmpty()) {
        for (const auto& [names, make] : makers) {
            bool wanted = only.isEmpty();
            // A request matches a full name or one lacking its last character: "tikkr" finds
            // tikkr1, and "cycle0" finds cycle00, but "cycle" finds nothing. One match runs the
            // whole maker, so "brumb" also yields klunkicon.
            for (const QString& n : names)
                wanted = wanted || only.contains(n) || only.contains(n.left(n.size() - 1));
            if (wanted)
                pictures += make();
        }
    }
    if (!artDir.isEmpty()) {
        if (!QDir().mkpath(artDir))
            return fail("cannot create " + artDir);
        for (const auto& picture : pictures) {
            const QString path = QDir(artDir).filePath(picture.name + ".bmp");
            if (!picture.image.save(path, "BMP"))
                return fail("cannot write " + path);
        }
    }
    if (!contactFile.isEmpty()) {
        // The result is not checked here, since a missing folder makes the save below fail and
        // report it.
        QDir().mkpath(QFileInfo(contactFile).absolutePath());
        if (!klunk::art::contactSheet(pictures).save(contactFile, "PNG"))
            return fail("cannot write " + contactFile);
    }
    // Icons and sounds ignore --only; their folder options alone decide whether they are written.
    if (!iconDir.isEmpty()) {
        if (!QDir().mkpath(iconDir))
            return fail("cannot create " + iconDir);
        for (const int size : {48, 64, 128, 256}) {
            const QString path = QDir(iconDir).filePath(QString("klunk-%1.png").arg(size));
            if (!klunk::art::desktopIcon(size).save(path, "PNG"))
                return fail("cannot write " + path);
        }
    }
    if (!soundDir.isEmpty()) {
        if (!QDir().mkpath(soundDir))
            return fail("cannot create " + soundDir);
        for (const auto& sound : klunk::art::makeSounds()) {
            // Unlike the pictures, no extension is added, so sound.name must already carry it.
            const QString path = QDir(soundDir).filePath(sound.name);
            if (!writeFile(path, sound.wav))
                return fail("cannot write " + path);
        }
    }
    return 0;
}
