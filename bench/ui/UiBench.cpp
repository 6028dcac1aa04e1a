// Drawing the board and answering a key, on the offscreen platform, with the
// game's pictures in the current directory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <unistd.h>

#include "BlockPictures.h"
#include "BoardDrawing.h"
#include "MainWindow.h"
#include "HistoryFile.h"
#include "PictureCache.h"
#include "RecordsWindow.h"
#include "Sqlite.h"
#include "WellCover.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;

namespace {

// The 36 block pictures in a scratch folder made current: copies of the
// game's own, or plain ones where a file is missing.
void stagePictures(const QTemporaryDir& dir) {
    QDir::setCurrent(dir.path());
    for (int kind = 1; kind <= 8; ++kind) {
        for (int number = 1; number <= (kind <= 4 ? 1 : 8); ++number) {
            const QString name = QStringLiteral("p%1%2.bmp").arg(kind).arg(number);
            if (QFile::copy(QStringLiteral(ZUNEKO_ASSETS "/") + name, name)) continue;
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(kindColour(kind));
            image.save(name, "BMP");
        }
    }
}

// The game window at its default size, every cell holding a block of every
// kind and direction in turn.
struct FullBoard {
    MainWindow window;
    PictureCache cache;
    BlockPictures pictures{cache};
    BoardDrawing drawing{window.state(), window.e1(), window.e2(), pictures};

    FullBoard() {
        window.loadState();
        window.showAndActivate();
        pictures.setCellSize(window.e1().deviceCellPixels());
        for (int i = 0; i < kCellCount; ++i) {
            Cell& cell = window.state().board[i];
            cell.kind = static_cast<std::uint8_t>(1 + i % 8);
            cell.dir = static_cast<std::uint8_t>(i % 9);
        }
    }
};

void redrawAll_fullBoard(benchmark::State& st) {
    QTemporaryDir dir;
    stagePictures(dir);
    FullBoard board;
    WellSurface& e1 = board.window.e1();
    QImage screen(e1.size() * e1.devicePixelRatioF(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(e1.devicePixelRatioF());
    for (auto _ : st) {
        board.drawing.redrawAll();
        e1.render(&screen);  // the repaint that puts it on the screen
        benchmark::DoNotOptimize(screen.constBits());
    }
    st.counters["cellPx"] = e1.cellPixels();
}
BENCHMARK(redrawAll_fullBoard)->Unit(benchmark::kMicrosecond);

// The same full redraw under the game-over band, with the repaint that puts
// board and band on the screen.
void redrawAll_fullBoardShownWithBand(benchmark::State& st) {
    QTemporaryDir dir;
    stagePictures(dir);
    FullBoard board;
    WellSurface& e1 = board.window.e1();
    e1.setCover(WellCover::GameOverBand);
    QImage screen(e1.size() * e1.devicePixelRatioF(), QImage::Format_RGB32);
    screen.setDevicePixelRatio(e1.devicePixelRatioF());
    for (auto _ : st) {
        board.drawing.redrawAll();
        e1.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    if (screen.pixel(1, 10 * e1.deviceCellPixels()) != kGameOverBandColour) st.SkipWithError("no band shown");
}
BENCHMARK(redrawAll_fullBoardShownWithBand)->Unit(benchmark::kMicrosecond);

// The literal way: every picture read from its file at every drawing and
// stretched into its square.
void redrawAll_fromFiles(benchmark::State& st) {
    QTemporaryDir dir;
    stagePictures(dir);
    FullBoard board;
    QImage e1(board.window.e1().size(), QImage::Format_RGB32);
    QImage e2(board.window.e2().size(), QImage::Format_RGB32);
    const int cell = board.window.e1().cellPixels();
    const GameState& s = board.window.state();
    for (auto _ : st) {
        e1.fill(Qt::black);
        e2.fill(Qt::black);
        {
            QPainter preview(&e2);
            for (const Cell& entry : s.nextPair)
                preview.drawImage(QRect(entry.x * cell / 20, entry.y * cell / 20, cell, cell),
                                  QImage(pictureFileName(entry.kind, 0)));
        }
        QPainter painter(&e1);
        for (const Cell& c : s.board) {
            if (c.kind == 0) continue;
            painter.drawImage(QRect(c.x * cell / 20, c.y * cell / 20, cell, cell),
                              QImage(pictureFileName(c.kind, c.dir)));
        }
        painter.end();
        benchmark::DoNotOptimize(e1.constBits());
    }
}
BENCHMARK(redrawAll_fromFiles)->Unit(benchmark::kMicrosecond);

// A key press that moves the falling pair one column and draws it.
void keyPress_move(benchmark::State& st) {
    QTemporaryDir dir;
    stagePictures(dir);
    MainWindow window;
    window.loadState();
    window.showAndActivate();
    window.action(QStringLiteral("start"))->trigger();
    window.stopFallClock();  // the pair stays where the keys put it
    window.fallTick();
    window.fallTick();
    window.stopFallClock();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    bool toLeft = true;
    const int start = window.state().pos1;
    for (auto _ : st) {
        QCoreApplication::sendEvent(&window, toLeft ? &left : &right);
        toLeft = !toLeft;
    }
    if (window.state().pos1 != start && window.state().pos1 != start - 1) st.SkipWithError("the pair did not move");
}
BENCHMARK(keyPress_move)->Unit(benchmark::kMicrosecond);

// From the drop key to the next pair in the entry cells, with the window's
// own timers running, at each level (the argument): the settle of a landing
// that bursts nothing is one step, animInterval (30 ms) after the landing.
// Each drop lands on an empty well, emptied again untimed.
void hardDrop_toNextPair(benchmark::State& st) {
    QTemporaryDir dir;
    stagePictures(dir);
    MainWindow window;
    window.loadState();
    window.showAndActivate();
    const char* levels[] = {"", "zyou", "tyuu", "syok"};
    window.action(QString::fromLatin1(levels[st.range(0)]))->trigger();
    window.action(QStringLiteral("start"))->trigger();
    const auto pairWaits = [&window] {
        const GameState& s = window.state();
        return s.pairActive == 1 && s.inputLocked == kKeysFree && s.pos1 == kEntryCell1 && s.pos2 == kEntryCell2;
    };
    QElapsedTimer waited;
    waited.start();
    while (!pairWaits() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QKeyEvent drop(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    for (auto _ : st) {
        QElapsedTimer took;
        took.start();
        QCoreApplication::sendEvent(&window, &drop);
        while (!pairWaits() && took.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        st.SetIterationTime(static_cast<double>(took.nsecsElapsed()) / 1e9);
        if (!pairWaits()) {
            st.SkipWithError("no next pair within 5 s");
            break;
        }
        for (int i = kColumns; i < kCellCount; ++i) window.state().board[i].kind = 0;
    }
}
BENCHMARK(hardDrop_toNextPair)->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same key over rubble in the lower rows, with the landing guide on or
// off: with it, the guide is worked out anew and its cells are marked for
// repainting. With `painted`, the repaint that follows is counted too. The
// guide must cost no visible frame time: a key press with it stays within
// 50 µs.
void keyPressOverRubble(benchmark::State& st, bool guide, bool painted) {
    QTemporaryDir dir;
    stagePictures(dir);
    QFile options(QStringLiteral("zuneko-options.ini"));
    if (!options.open(QIODevice::WriteOnly)) st.SkipWithError("no options file");
    options.write(guide ? "[options]\nlandingGuide=true\n" : "[options]\nlandingGuide=false\n");
    options.close();
    MainWindow window;
    window.loadState();
    window.showAndActivate();
    window.action(QStringLiteral("start"))->trigger();
    window.stopFallClock();
    window.fallTick();
    window.fallTick();
    window.stopFallClock();
    for (int i = 120; i < kCellCount; ++i)
        if (i % 3 != 0) window.state().board[i].kind = static_cast<std::uint8_t>(1 + i % 8);
    window.layOut();  // lays out and redraws the board
    QCoreApplication::processEvents();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    bool toLeft = true;
    for (auto _ : st) {
        QCoreApplication::sendEvent(&window, toLeft ? &left : &right);
        if (painted) QCoreApplication::processEvents();
        toLeft = !toLeft;
    }
    if (guide == window.e1().guide().empty()) st.SkipWithError("the guide is not as asked");
}
void keyPress_moveWithGuide(benchmark::State& st) { keyPressOverRubble(st, true, false); }
void keyPress_moveWithGuidePainted(benchmark::State& st) { keyPressOverRubble(st, true, true); }
void keyPress_moveWithoutGuidePainted(benchmark::State& st) { keyPressOverRubble(st, false, true); }
BENCHMARK(keyPress_moveWithGuide)->Unit(benchmark::kMicrosecond);
BENCHMARK(keyPress_moveWithGuidePainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(keyPress_moveWithoutGuidePainted)->Unit(benchmark::kMicrosecond);

// The repaint of one step of play, at a spawn or a gravity step, in the
// window at its stored size and at full screen on a 3840 x 2160 screen: the
// board is redrawn whole and the window system gets what the redraw marked,
// painted into the window's backing store. Only the cells whose picture
// changed are repainted, so the full screen's step should cost at most twice
// the window's, not the whole well's worth of pixels.
enum class Step { spawn, gravity };

struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void repaintPerStep(benchmark::State& st, bool fullScreen, Step step) {
    QTemporaryDir dir;
    stagePictures(dir);
    QFile options(QStringLiteral("zuneko-options.ini"));
    if (!options.open(QIODevice::WriteOnly)) st.SkipWithError("no options file");
    options.write(fullScreen ? "[options]\nfullScreen=true\n" : "[options]\nfullScreen=false\n");
    options.close();
    MainWindow window;
    window.loadState();
    window.showAndActivate();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    WellSurface& e1 = window.e1();
    e1.setCover(WellCover::None);  // the board alone, as in play
    PictureCache cache;
    BlockPictures pictures{cache};
    pictures.setCellSize(e1.deviceCellPixels());
    GameState& s = window.state();
    BoardDrawing drawing{s, e1, window.e2(), pictures};
    // Rubble in the lower half, each cell its own kind and direction.
    for (int i = 100; i < kCellCount; ++i) {
        s.board[i].kind = static_cast<std::uint8_t>(1 + i % 8);
        s.board[i].dir = static_cast<std::uint8_t>(i % 9);
    }
    // The two boards the steps go between: at a spawn a pair lands on the
    // rubble and the next comes in at the top with a new preview; at a
    // gravity step a column of ten blocks falls by one row.
    auto before = s;
    auto after = s;
    if (step == Step::spawn) {
        before.board[4].kind = 1;
        before.board[5].kind = 6;
        before.board[94].kind = 0;
        before.board[95].kind = 0;
        after.board[4].kind = 3;
        after.board[5].kind = 8;
        after.board[94].kind = 1;
        after.board[95].kind = 6;
        after.nextPair[0].kind = 2;
        after.nextPair[1].kind = 7;
    } else {
        for (int row = 9; row < 20; ++row) {
            before.board[row * 10 + 3].kind = row == 19 ? 0 : static_cast<std::uint8_t>(1 + row % 8);
            after.board[row * 10 + 3].kind = row == 9 ? 0 : static_cast<std::uint8_t>(1 + (row - 1) % 8);
        }
    }
    s = before;
    drawing.redrawAll();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    PaintCount count;
    e1.installEventFilter(&count);
    bool toAfter = true;
    for (auto _ : st) {
        s = toAfter ? after : before;
        toAfter = !toAfter;
        drawing.redrawAll();
        QCoreApplication::processEvents();  // the repaint
    }
    e1.removeEventFilter(&count);
    if (count.paints < static_cast<int>(st.iterations())) st.SkipWithError("a step was not repainted");
    st.counters["cellPx"] = e1.deviceCellPixels();
    st.counters["wellW"] = e1.width();
}
void repaint_spawnWindow(benchmark::State& st) { repaintPerStep(st, false, Step::spawn); }
void repaint_spawnFullScreen4K(benchmark::State& st) { repaintPerStep(st, true, Step::spawn); }
void repaint_gravityStepWindow(benchmark::State& st) { repaintPerStep(st, false, Step::gravity); }
void repaint_gravityStepFullScreen4K(benchmark::State& st) { repaintPerStep(st, true, Step::gravity); }
BENCHMARK(repaint_spawnWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(repaint_spawnFullScreen4K)->Unit(benchmark::kMicrosecond);
BENCHMARK(repaint_gravityStepWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(repaint_gravityStepFullScreen4K)->Unit(benchmark::kMicrosecond);

// The records window opened on a history of 10,000 games (target: <= 200 ms
// from the click to the window drawn): read, totalled, sorted, plotted.
void recordsWindow_10000games(benchmark::State& st) {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / history::kHistoryFileName;
    {
        history::HistoryWriter writer(file);
        history::GameRecord g;
        g.replay.assign(3000, 0x41);  // a replay of some minutes' play
        for (int n = 0; n < 10000; ++n) {
            g.level = 1 + n % 3;
            g.score = (n * 7919) % 5000;
            g.bursts = n % 70;
            g.pairs = 40 + n % 90;
            g.startedAt = g.endedAt = 1700000000 + n * 600;
            if (writer.append(g).outcome != history::Outcome::Done) {
                st.SkipWithError("the history could not be written");
                return;
            }
        }
    }
    for (auto _ : st) {
        dialogs::RecordsWindow records(file, 1);
        records.show();
        QCoreApplication::processEvents();
        if (records.model()->rowCount() != 3334) st.SkipWithError("not every game of the level shows");
    }
}
BENCHMARK(recordsWindow_10000games)->Unit(benchmark::kMillisecond)->Iterations(5);

// The resident memory of the process, in bytes.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// A history of `games` games in one transaction: the first through the
// writer (which makes the layout), the rest copies of it with other levels,
// scores and dates, each with a replay of `replayBytes`.
bool writeHistoryQuickly(const std::filesystem::path& file, int games, int replayBytes) {
    {
        history::HistoryWriter writer(file);
        history::GameRecord g;
        g.level = 1;
        g.replay.assign(static_cast<std::size_t>(replayBytes), 0x41);
        if (writer.append(g).outcome != history::Outcome::Done) return false;
    }
    history::Database db;
    if (db.open(file, history::Database::Mode::ReadWrite) != 0) return false;
    const std::string n = std::to_string(games);
    const std::string sql =
        "BEGIN;"
        "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < " +
        n +
        ")"
        " INSERT INTO games (id, level, started_at, ended_at, played_ms, ending, score, bursts, pairs, longest_chain,"
        " practice) SELECT n, 1 + n % 3, 1700000000 + n * 600, 1700000300 + n * 600, 60000 + n % 600000, n % 5 = 0,"
        " (n * 7919) % 5000, n % 70, 40 + n % 90, n % 12, n % 17 = 0 FROM k;"
        "WITH RECURSIVE k(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM k WHERE n < " +
        n +
        ")"
        " INSERT INTO replays (id, replay) SELECT n, zeroblob(" +
        std::to_string(replayBytes) +
        ") FROM k;"
        "COMMIT;";
    return db.exec(sql.c_str()) == 0;
}

// The records window opened on a history of 100,000 games (targets: <= 50 ms
// from the click to the window drawn, <= 5 MB more memory): the sums by
// SQLite, the level's ids in order, the rows in view, one mark a column.
void recordsWindow_100000games(benchmark::State& st) {
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / history::kHistoryFileName;
    if (!writeHistoryQuickly(file, 100000, 625)) {
        st.SkipWithError("the history could not be written");
        return;
    }
    double firstGrowth = -1;
    double whole = 0;  // the slowest time until the totals show
    for (auto _ : st) {
        const auto started = std::chrono::steady_clock::now();
        const double before = residentBytes();
        dialogs::RecordsWindow records(file, 1);
        records.show();
        QCoreApplication::processEvents();
        if (firstGrowth < 0) firstGrowth = residentBytes() - before;
        if (records.model()->rowCount() != 33334) st.SkipWithError("not every game of the level shows");
        // The sums of every game, added up meanwhile on a thread of their own:
        // timed apart.
        st.PauseTiming();
        while (!records.totalsShown()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const auto all = std::chrono::steady_clock::now();
        whole = std::max(whole, std::chrono::duration<double, std::milli>(all - started).count());
        st.ResumeTiming();
    }
    st.counters["first_open_MB"] = firstGrowth / 1e6;
    st.counters["totals_in_ms"] = whole;
}
BENCHMARK(recordsWindow_100000games)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // One screen of 3840 x 2160 pixels, for the full-screen benchmarks.
    QTemporaryDir screenDir;
    QFile screen(screenDir.filePath(QStringLiteral("screen.json")));
    if (screen.open(QIODevice::WriteOnly))
        screen.write(R"({"screens": [{"name": "4K", "x": 0, "y": 0, "width": 3840, "height": 2160,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
