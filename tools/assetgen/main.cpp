// zuneko-assetgen <output folder>
//
// Writes every picture, sound and data file that the game reads from its folder.
// The output depends on nothing but this program, the IPA P Gothic font and the
// help page's screenshots in screens/, so a second run writes the same bytes;
// the files in assets/ were made this way.

#include "BlockArt.h"
#include "BmpFile.h"
#include "BurstArt.h"
#include "ClapSamples.h"
#include "CueSamples.h"
#include "DefaultFiles.h"
#include "IconArt.h"
#include "TitleArt.h"
#include "WavFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// loadFont fails with a message naming this file and its package when the font cannot be
// registered.
const char* const kFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

QString loadFont() {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    // The first family that the file registers is passed on to the title picture.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw std::runtime_error(std::string("cannot load the font ") + kFontFile + " (package fonts-ipafont-gothic)");
    return families.first();
}

// Encodes into an in-memory buffer, so the bytes go through the same writeBytes call as every
// other file.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode a PNG");
    return bytes;
}

// Names starting with ":/" are read from Qt's compiled-in resources; a name not found there
// throws.
QByteArray resourceBytes(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing resource " + name.toStdString());
    return file.readAll();
}

// Writes all outputs in a fixed order. Any exception stops the run, and the files written so far
// stay in place.
void generate(const QDir& out, const QString& fontFamily) {
    using namespace assetgen;
    auto path = [&out](const QString& name) { return out.filePath(name); };

    // Balloon pictures are p11.bmp to p41.bmp: the kind, then 1.
    for (int kind = 1; kind <= 4; ++kind)
        writeBytes(path(QStringLiteral("p%1").arg(kind) + "1.bmp"), bmp24(balloonPicture(kind)));
    // Dart pictures take the kind, then the direction: 32 files from p51.bmp to p88.bmp.
    for (int kind = 5; kind <= 8; ++kind)
        for (int dir = 1; dir <= 8; ++dir)
            writeBytes(path(QStringLiteral("p%1%2.bmp").arg(kind).arg(dir)), bmp24(dartPicture(kind, dir)));
    writeBytes(path("burst.bmp"), bmp24(burstPicture()));

    const IndexedPicture title = titlePicture(fontFamily);
    // 8 bits per index, matching the title's 256-entry palette.
    writeBytes(path("title.bmp"), bmpIndexed(title.width, title.height, 8, title.palette, title.indices));

    const SmallIcon icon = smallIcon();
    writeBytes(path("icon.bmp"), bmpIndexed(32, 32, 4, icon.palette, icon.indices));
    // The subfolder must exist before its files are written.
    if (!out.mkpath("icons")) throw std::runtime_error("cannot create the icons folder");
    for (int size : {16, 32, 48, 64, 128, 256})
        writeBytes(path(QStringLiteral("icons/zuneko-%1.png").arg(size)), pngBytes(iconPicture(size, true)));

    // The cues are written at the clap's rate too.
    writeBytes(path("clap.wav"), wav16Mono(clapSamples(), kClapRate));
    for (const CueSample& cue : cueSamples())
        writeBytes(path(QString::fromStdString(cue.file)), wav16Mono(cue.samples, kClapRate));
    writeBytes(path("ReadMe.html"), resourceBytes(":/ReadMe.html"));
    writeBytes(path("ReadMe.en.html"), resourceBytes(":/ReadMe.en.html"));
    if (!out.mkpath("help")) throw std::runtime_error("cannot create the help folder");
    for (const char* shot : {"play.png", "paused.png", "over.png"})
        writeBytes(path(QStringLiteral("help/") + shot), resourceBytes(QStringLiteral(":/screens/") + shot));

    writeBytes(path("zuneko0.ini"), defaultSettings());
    // Rankings go to zuneko1.ini to zuneko3.ini, beside the settings file zuneko0.ini.
    for (int level = 1; level <= 3; ++level)
        writeBytes(path(QStringLiteral("zuneko%1.ini").arg(level)), defaultRanking(level));
}

}  // namespace

constexpr char kHelp[] =
    "usage: zuneko-assetgen <output folder>\n"
    "\n"
    "Writes every picture, sound and data file that zuneko reads from its folder\n"
    "into <output folder>, made anew: the blocks p11.bmp ... p88.bmp, burst.bmp,\n"
    "title.bmp, icon.bmp and icons/, clap.wav and the\n"
    "sound cues (cue-*.wav), the default zuneko0-3.ini, and the\n"
    "help page ReadMe.html (from tools/assetgen/ReadMe.html) with its screenshots\n"
    "in help/. The same program writes the same bytes, and assets/ holds what it\n"
    "wrote; after a change here, rebuild assets/ with the build's target:\n"
    "\n"
    "  cmake --build --preset release --target zuneko-assets\n";

int main(int argc, char** argv) {
    // A help request goes to stdout with status 0. A wrong argument count or any other argument
    // starting with '-' prints usage to stderr with status 2.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kHelp, stderr);
        return 2;
    }
    // Pictures only: never ask for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before any font loading or painting. With the offscreen platform set above, it
    // needs no display.
    QGuiApplication app(argc, argv);
    try {
        QDir out(QString::fromLocal8Bit(argv[1]));
        // mkpath creates the folder and any missing parents, and succeeds when the folder already
        // exists.
        if (!out.mkpath(".")) throw std::runtime_error(std::string("cannot create ") + argv[1]);
        generate(out, loadFont());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuneko-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
