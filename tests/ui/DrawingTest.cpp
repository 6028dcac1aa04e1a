// Block pictures and the drawing on the board surfaces.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "BlockPictures.h"
#include "BoardDrawing.h"
#include "BoardSurface.h"
#include "PictureCache.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::board;
using namespace zuneko::play;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);

struct PictureCase {
    int kind, dir;
    const char* file;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

class PictureChoice : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureChoice, ByKindAndDirection) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(pictureFileName(c.kind, c.dir).toStdString(), c.file);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureChoice,
                         ::testing::Values(PictureCase{1, 0, "p11.bmp"}, PictureCase{4, 0, "p41.bmp"},
                                           PictureCase{2, 6, "p21.bmp"},  // a struck balloon looks intact
                                           PictureCase{5, 0, "p53.bmp"},  // a dart at rest: flying down
                                           PictureCase{5, 3, "p53.bmp"}, PictureCase{6, 1, "p61.bmp"},
                                           PictureCase{7, 5, "p75.bmp"}, PictureCase{8, 8, "p88.bmp"}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return "Kind" + std::to_string(info.param.kind) + "Dir" + std::to_string(info.param.dir);
                         });

void writePicture(const QString& file, QColor colour, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(file, "BMP"));
}

TEST(PictureCache, AMissingOrBrokenPictureIsAPlainSquareWithOneWarning) {
    ScratchFolder folder;
    {
        QFile broken(folder.path("p21.bmp"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    // A picture of another format under a bitmap's name is no bitmap.
    QImage png(16, 16, QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(folder.path("p31.bmp"), "PNG"));
    PictureCache cache;
    for (const char* name : {"p11.bmp", "p21.bmp", "p31.bmp"}) {
        testing::internal::CaptureStderr();
        const QPixmap& first = cache.get(QString::fromLatin1(name), Qt::red);
        cache.get(QString::fromLatin1(name), Qt::red);
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first.toImage().pixelColor(5, 5), QColor(Qt::red)) << name;
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        EXPECT_NE(warnings.find(name), std::string::npos) << warnings;
    }
}

TEST(PictureCache, APictureReplacedOnDiskShowsAtTheNextDrawing) {
    ScratchFolder folder;
    writePicture(folder.path("p11.bmp"), Qt::green, 16);
    PictureCache cache;
    BlockPictures pictures(cache);
    pictures.setCellSize(22);
    const QImage first = pictures.picture(1, 0);
    EXPECT_EQ(first.size(), QSize(22, 22));
    EXPECT_EQ(first.pixelColor(3, 3), QColor(Qt::green));

    writePicture(folder.path("p11.bmp"), Qt::blue, 18);  // another size, so another stamp
    EXPECT_EQ(pictures.picture(1, 0).pixelColor(3, 3), QColor(Qt::green)) << "within one frame";
    pictures.beginFrame();
    EXPECT_EQ(pictures.picture(1, 0).pixelColor(3, 3), QColor(Qt::blue));
}

// A bitmap whose header gives `side` x `side` pixels of 8 bits, its pixels
// run-length coded as one "end of picture": a few hundred bytes on disk
// that would decode to side² bytes and more.
void writeHugeBitmap(const QString& file, int side) {
    QByteArray bytes;
    const auto le = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const int palette = 256 * 4;
    const int dataAt = 14 + 40 + palette;
    bytes.append("BM");
    le(dataAt + 2, 4);
    le(0, 4);
    le(dataAt, 4);
    le(40, 4);
    le(side, 4);
    le(side, 4);
    le(1, 2);
    le(8, 2);
    le(1, 4);  // BI_RLE8
    le(2, 4);
    le(2835, 4);
    le(2835, 4);
    le(256, 4);
    le(0, 4);
    for (int i = 0; i < 256; ++i) le(0x00ff00u, 4);
    bytes.append('\0').append('\1');  // end of picture
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// A picture is kept at the size it is drawn; one whose decoded size would
// pass the bound is never decoded and stands as the plain square, said once.
TEST(PictureCache, PicturesAreKeptAtTheirDrawnSizeAndHugeOnesRefused) {
    ScratchFolder folder;
    writePicture(folder.path("p11.bmp"), Qt::green, 400);
    writeHugeBitmap(folder.path("p21.bmp"), 5500);
    writeHugeBitmap(folder.path("p31.bmp"), 1000);  // 1 MB decoded: within the bound
    PictureCache cache;
    const QPixmap& small = cache.get(QStringLiteral("p11.bmp"), Qt::red, QSize(20, 20), QSize(24, 24));
    EXPECT_EQ(small.size(), QSize(24, 24));
    EXPECT_EQ(small.toImage().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(cache.get(QStringLiteral("p11.bmp"), Qt::red).size(), QSize(400, 400)) << "unscaled when not told";

    testing::internal::CaptureStderr();
    const QPixmap& huge = cache.get(QStringLiteral("p21.bmp"), Qt::red, QSize(24, 24), QSize(24, 24));
    cache.get(QStringLiteral("p21.bmp"), Qt::red, QSize(24, 24), QSize(24, 24));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(huge.size(), QSize(24, 24));
    EXPECT_EQ(huge.toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find("p21.bmp is too large (5500 x 5500 pixels); drawing a plain square"), std::string::npos)
        << warnings;
    EXPECT_EQ(PictureCache::readOnce(QStringLiteral("p21.bmp"), Qt::blue, QSize(8, 8)).size(), QSize(8, 8));

    const QPixmap& large = cache.get(QStringLiteral("p31.bmp"), Qt::red, QSize(24, 24), QSize(24, 24));
    EXPECT_EQ(large.size(), QSize(24, 24));
    EXPECT_EQ(large.toImage().pixelColor(5, 5), QColor(Qt::green));
}

// A well of 10 x 20 cells of 10 px and a preview of 2 x 1, pictures in
// their kinds' plain colours (the folder holds none).
struct Board {
    ScratchFolder folder;
    GameState state;
    PictureCache cache;
    BlockPictures pictures{cache};
    WellSurface e1;
    BoardSurface e2;
    BoardDrawing drawing{state, e1, e2, pictures};

    Board() {
        for (int i = 0; i < kCellCount; ++i) {
            state.board[i].x = static_cast<std::int16_t>(columnOf(i) * 20);
            state.board[i].y = static_cast<std::int16_t>(rowOf(i) * 20);
        }
        state.nextPair[0] = Cell{0, 0, 5, 0, 0};
        state.nextPair[1] = Cell{20, 0, 2, 0, 0};
        e1.resize(100, 200);
        e1.setCellPixels(10);
        e2.resize(20, 10);
        e2.setCellPixels(10);
        pictures.setCellSize(10);
        testing::internal::CaptureStderr();  // the warnings of the missing pictures
    }
    ~Board() { testing::internal::GetCapturedStderr(); }

    // What the surface shows when the window system asks for it again.
    static QImage onScreen(BoardSurface& surface) { return surface.grab().toImage(); }
    // The pixel (dx, dy) of a cell's square, on a screen of any pixel ratio.
    static QRgb at(const QImage& image, int index, int dx = 5, int dy = 5) {
        const double ratio = image.devicePixelRatio();
        return image.pixel(static_cast<int>((columnOf(index) * 10 + dx) * ratio),
                           static_cast<int>((rowOf(index) * 10 + dy) * ratio));
    }
};

TEST(BoardDrawing, RedrawOfAnEmptyBoardShowsOnlyThePreview) {
    Board b;
    b.drawing.redrawAll();
    const QImage well = Board::onScreen(b.e1);
    for (int i = 0; i < kCellCount; ++i) ASSERT_EQ(Board::at(well, i), kBlack) << i;
    const QImage preview = Board::onScreen(b.e2);
    EXPECT_EQ(Board::at(preview, 0), kindColour(5).rgb());
    EXPECT_EQ(Board::at(preview, 1), kindColour(2).rgb());
}

TEST(BoardDrawing, ARepaintShowsEveryMoveSinceTheLastRedraw) {
    Board b;
    b.state.board[4].kind = 1;
    b.state.board[5].kind = 6;
    b.state.pos1 = 4;
    b.state.pos2 = 5;
    b.drawing.redrawAll();

    // The pair moves one row down, as a fall tick draws it.
    b.drawing.eraseCell(4);
    b.drawing.eraseCell(5);
    b.state.board[14].kind = 1;
    b.state.board[15].kind = 6;
    b.state.board[4].kind = 0;
    b.state.board[5].kind = 0;
    b.state.pos1 = 14;
    b.state.pos2 = 15;
    b.drawing.drawPair();

    const QImage well = Board::onScreen(b.e1);  // the window was covered and uncovered
    EXPECT_EQ(Board::at(well, 4), kBlack);
    EXPECT_EQ(Board::at(well, 5), kBlack);
    EXPECT_EQ(Board::at(well, 14), kindColour(1).rgb());
    EXPECT_EQ(Board::at(well, 15), kindColour(6).rgb());
}

TEST(BoardDrawing, EraseCoversExactlyItsCell) {
    Board b;
    for (int i : {44, 45, 54, 55}) b.state.board[i].kind = 3;
    b.drawing.redrawAll();
    b.drawing.eraseCell(44);
    const QImage well = Board::onScreen(b.e1);
    for (int dy = 0; dy < 10; ++dy)
        for (int dx = 0; dx < 10; ++dx) ASSERT_EQ(Board::at(well, 44, dx, dy), kBlack);
    // The first column and row of the neighbours keep their pictures.
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(Board::at(well, 45, 0, d), kindColour(3).rgb());
        EXPECT_EQ(Board::at(well, 54, d, 0), kindColour(3).rgb());
    }
    EXPECT_EQ(Board::at(well, 55, 0, 0), kindColour(3).rgb());
}

TEST(BoardDrawing, DrawPairSkipsAnEmptyCellAndNeverClears) {
    Board b;
    b.state.board[30].kind = 2;
    b.drawing.redrawAll();
    b.state.board[20].kind = 7;
    b.state.board[30].kind = 0;  // pos2 empty: its square stays as it was on screen
    b.state.pos1 = 20;
    b.state.pos2 = 30;
    b.drawing.drawPair();
    const QImage well = Board::onScreen(b.e1);
    EXPECT_EQ(Board::at(well, 20), kindColour(7).rgb());
    EXPECT_EQ(Board::at(well, 30), kindColour(2).rgb());
}

}  // namespace

namespace {

// The files are looked at by the full redraws alone: a picture replaced on
// disk while the pair moves shows from the next full redraw on, for every
// block of its kind, and the moves in between show the picture of the last.
TEST(BoardDrawing, AReplacedPictureShowsFromTheNextFullRedraw) {
    Board b;
    writePicture(b.folder.path("p11.bmp"), Qt::green, 16);
    b.state.board[4].kind = 1;
    b.state.pos1 = 4;
    b.state.pos2 = 4;
    b.drawing.redrawAll();
    EXPECT_EQ(Board::at(Board::onScreen(b.e1), 4), QColor(Qt::green).rgb());

    writePicture(b.folder.path("p11.bmp"), Qt::blue, 18);  // another size, so another stamp
    b.drawing.eraseCell(4);
    b.state.board[14].kind = 1;
    b.state.board[4].kind = 0;
    b.state.pos1 = 14;
    b.state.pos2 = 14;
    b.drawing.drawPair();
    EXPECT_EQ(Board::at(Board::onScreen(b.e1), 14), QColor(Qt::green).rgb()) << "a move between full redraws";

    b.drawing.redrawAll();
    EXPECT_EQ(Board::at(Board::onScreen(b.e1), 14), QColor(Qt::blue).rgb()) << "the next full redraw";
}

}  // namespace

namespace {

// The region of each repaint of `surface` while `action` runs and the event
// loop then catches up.
struct PaintWatch : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

template <class Action>
QRegion paintedBy(QWidget& surface, Action action) {
    PaintWatch watch;
    surface.installEventFilter(&watch);
    action();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    surface.removeEventFilter(&watch);
    return watch.painted;
}

QRect cellArea(int index) { return QRect(columnOf(index) * 10, rowOf(index) * 10, 10, 10); }

// A spawn or a settle step redraws the board whole, but only the cells whose
// picture changed go to the screen; new cells change the whole surface.
TEST(BoardDrawing, ARedrawRepaintsOnlyTheCellsWhoseLookChanged) {
    Board b;
    for (int i : {150, 160, 170, 171, 190, 191}) b.state.board[i].kind = static_cast<std::uint8_t>(1 + i % 8);
    b.e1.show();
    b.e2.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.e1));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.e2));
    b.drawing.redrawAll();
    QCoreApplication::processEvents();

    EXPECT_TRUE(paintedBy(b.e1, [&] { b.drawing.redrawAll(); }).isEmpty()) << "nothing changed";

    // A gravity step: 150 falls to 180, and a pair spawns at the top.
    b.state.board[180].kind = b.state.board[150].kind;
    b.state.board[150].kind = 0;
    b.state.board[4].kind = 2;
    b.state.board[5].kind = 7;
    const QRegion changed = QRegion(cellArea(150)) + cellArea(180) + cellArea(4) + cellArea(5);
    EXPECT_EQ(paintedBy(b.e1, [&] { b.drawing.redrawAll(); }), changed);
    const QImage well = Board::onScreen(b.e1);
    EXPECT_EQ(Board::at(well, 150), kBlack);
    EXPECT_EQ(Board::at(well, 180), kindColour(b.state.board[180].kind).rgb());
    EXPECT_EQ(Board::at(well, 5), kindColour(7).rgb());

    // The next pair changes: the preview's cells, the well not at all.
    b.state.nextPair[0].kind = 3;
    QRegion well2;
    const QRegion preview = paintedBy(b.e2, [&] { well2 = paintedBy(b.e1, [&] { b.drawing.redrawAll(); }); });
    EXPECT_EQ(preview, QRegion(0, 0, 10, 10));
    EXPECT_TRUE(well2.isEmpty());

    // Cells of another size: the whole well.
    EXPECT_EQ(paintedBy(b.e1,
                        [&] {
                            b.e1.setCellPixels(9);
                            b.pictures.setCellSize(9);
                            b.drawing.redrawAll();
                        }),
              QRegion(b.e1.rect()));
}

// The painter shares large fills and blends out to a pool of threads; the
// guide's outlines and the bursts' blends, drawn at every move and burst,
// start none, whatever the cell size and the screen's pixel ratio (this test
// runs at QT_SCALE_FACTOR 1 and 2).
int pooledThreads() {
    int pooled = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)")) ++pooled;
    }
    return pooled;
}

TEST(LeanDrawing, TheGuideAndTheBurstsStartNoPooledThread) {
    ScratchFolder folder;
    WellSurface e1;
    e1.resize(1000, 2000);
    e1.setCellPixels(100);  // a 4K screen's cells
    const int device = e1.deviceCellPixels();
    QImage block(device, device, QImage::Format_RGB32);
    block.fill(QColor(20, 60, 200));
    QImage burst(device, device, QImage::Format_RGB32);
    burst.fill(QColor(180, 30, 30));
    for (int i = 100; i < kCellCount; ++i) e1.drawCell(columnOf(i) * 20, rowOf(i) * 20, block);
    for (int i : {150, 151, 160, 161, 199}) e1.flashBurst(columnOf(i) * 20, rowOf(i) * 20, burst);
    ASSERT_EQ(pooledThreads(), 0) << "before any drawing";

    for (std::uint8_t kind = 1; kind <= 8; kind += 2) {
        GuideMarks marks;
        marks.spots = {80 + kind, 90 + kind};
        marks.kind1 = kind;
        marks.kind2 = static_cast<std::uint8_t>(kind + 1);
        e1.setGuide(marks);
        const QImage shown = e1.grab().toImage();
        // The guide's outline is drawn, and the burst lightens the block under it.
        const double ratio = shown.devicePixelRatio();
        EXPECT_NE(shown.pixel(QPoint(static_cast<int>((columnOf(80 + kind) * 100 + 50) * ratio),
                                     static_cast<int>((rowOf(80 + kind) * 100 + 7) * ratio))),
                  kBlack);
        EXPECT_EQ(shown.pixel(QPoint(static_cast<int>(50 * ratio), static_cast<int>(1550 * ratio))),
                  qRgb(180, 60, 200));
    }
    EXPECT_EQ(pooledThreads(), 0);
}

}  // namespace
