// Bursts that show: the burst picture over the balloon's cell for a moment
// whatever the settle interval, and "+d²" beside the score when the settle
// ends.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include <QAction>
#include <QImage>
#include <QElapsedTimer>
#include <QTest>
#include <sstream>

#include "BlockPictures.h"
#include "MainWindow.h"
#include "QuietStderr.h"
#include "ScratchFolder.h"

using namespace zuneko;
using namespace zuneko::ui;
using namespace zuneko::board;
using namespace zuneko::dialogs;
using namespace zuneko::play;

namespace {

// A running game with its timers held, so that the test makes every step;
// no pictures here, so every block is its plain square and the burst too.
struct Settling {
    ScratchFolder folder;
    QuietStderr quiet;
    MainWindow w;

    explicit Settling(bool fuuse = false) {
        w.loadState();
        w.showAndActivate();
        if (fuuse) w.action(QStringLiteral("fuuse"))->trigger();
        w.action(QStringLiteral("start"))->trigger();
        w.stopFallClock();
    }
    void place(int index, std::uint8_t kind) { w.state().board[index].kind = kind; }
    // The board drawn whole, as a landing leaves it.
    void landed() {
        w.layOut();  // which redraws the board whole
        w.state().hant.on = true;
        w.followState();
    }
    // The board as drawn (the backing image), and the well as the screen
    // shows it, bursts and covers included.
    QRgb drawnAt(int index) {
        const int cell = w.e1().deviceCellPixels();
        return w.e1().renderCells().pixel((index % 10) * cell + cell / 2, (index / 10) * cell + cell / 2);
    }
    QRgb shownAt(int index) {
        const int cell = w.e1().cellPixels();
        return w.e1().grab().toImage().pixel((index % 10) * cell + cell / 2, (index / 10) * cell + cell / 2);
    }
    // Steps until the settle hands back to the fall timer.
    int settle() {
        int steps = 0;
        while (w.settleTimer().isActive() && steps < 100) {
            w.settleTick();
            ++steps;
        }
        return steps;
    }
};

const QRgb kBurst = kBurstFallbackColour;
const QRgb kBlack = qRgb(0, 0, 0);

// D5 resting on B1: step 1 bursts the balloon and the dart flies off up.
// The burst shows over the cell for kBurstShownMs, however fast the settle
// runs on underneath (here all of it at once), and then the cell as it is.
TEST(Burst, ThePictureShowsOverItsCellForAMomentWhateverTheSettle) {
    Settling s;
    s.place(193, 1);
    s.place(183, 5);
    s.landed();
    ASSERT_EQ(s.shownAt(193), kindColour(1).rgb());
    QElapsedTimer since;
    s.w.settleTick();
    since.start();
    EXPECT_EQ(s.shownAt(193), kBurst);
    EXPECT_EQ(s.drawnAt(193), kBlack) << "the board itself holds no burst";
    EXPECT_EQ(s.shownAt(173), kindColour(5).rgb()) << "the dart flies on as ever";
    s.settle();
    EXPECT_FALSE(s.w.settleTimer().isActive());
    if (since.elapsed() < kBurstShownMs) {
        EXPECT_EQ(s.shownAt(193), kBurst) << "gone with the settle";
    }

    ASSERT_TRUE(QTest::qWaitFor([&s] { return s.w.e1().burstsShown() == 0; }, 5000));
    EXPECT_GE(since.elapsed(), 150);
    EXPECT_EQ(s.shownAt(193), kBlack);
}

// A full redraw in between (a resize, a gravity step) keeps the burst over
// the board drawn anew.
TEST(Burst, ARedrawKeepsItOverTheBoard) {
    Settling s;
    s.place(193, 1);
    s.place(183, 5);
    s.landed();
    QElapsedTimer since;
    s.w.settleTick();
    since.start();
    s.w.layOut();
    EXPECT_EQ(s.drawnAt(193), kBlack);
    if (since.elapsed() < kBurstShownMs) {
        EXPECT_EQ(s.shownAt(193), kBurst);
    }
}

// A block that comes into the cell while the burst shows shows through the
// dark of the picture: the burst lightens, it never blackens.
TEST(Burst, ABlockThatComesInShowsThrough) {
    Settling s;
    s.place(193, 1);
    s.place(183, 5);
    s.landed();
    s.w.settleTick();
    s.place(193, 3);
    s.w.layOut();
    const QColor shown = QColor::fromRgb(s.shownAt(193));
    const QColor block = kindColour(3);
    const QColor burst = QColor::fromRgb(kBurst);
    if (s.w.e1().burstsShown() > 0) {
        EXPECT_EQ(shown.red(), std::max(block.red(), burst.red()));
        EXPECT_EQ(shown.green(), std::max(block.green(), burst.green()));
        EXPECT_EQ(shown.blue(), std::max(block.blue(), burst.blue()));
    }
}

// With "アニメーション簡略(&S)" ticked a burst is not drawn cell by cell: the
// balloon stays on the screen until the next full redraw, no burst picture.
TEST(Burst, NoneWhenBurstsAreNotDrawnCellByCell) {
    Settling s(true);
    s.place(193, 1);
    s.place(183, 5);
    s.landed();
    s.w.settleTick();
    EXPECT_EQ(s.shownAt(193), kindColour(1).rgb());
    EXPECT_EQ(s.w.e1().burstsShown(), 0);
}

struct GainCase {
    const char* what;
    const char* board;  // cell:kind ...
    const char* shown;  // "+d²", or "" when nothing burst
    const char* score;  // after the next spawn
};

void PrintTo(const GainCase& c, std::ostream* os) { *os << c.board; }

class SettleGain : public ::testing::TestWithParam<GainCase> {};

// "+d²" shows when the settle ends, the score changes only at the spawn.
TEST_P(SettleGain, ShowsBesideTheScoreWhenTheSettleEnds) {
    const GainCase& c = GetParam();
    Settling s;
    std::istringstream cells(c.board);
    int index = 0, kind = 0;
    char colon = 0;
    while (cells >> index >> colon >> kind) s.place(index, static_cast<std::uint8_t>(kind));
    s.landed();
    s.w.settleTick();
    EXPECT_EQ(s.w.gainText(), QString()) << "not before the settle has ended";
    s.settle();
    EXPECT_EQ(s.w.gainText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(s.w.scoreText(), QStringLiteral("0"));
    s.w.fallTick();  // the spawn scores the settle
    EXPECT_EQ(s.w.scoreText(), QString::fromLatin1(c.score));
}

INSTANTIATE_TEST_SUITE_P(Settles, SettleGain,
                         ::testing::Values(GainCase{"OneBurst", "193:1 183:5", "+1", "1"},
                                           // The chain: B1 bursts, D6 flies left and strikes B2.
                                           GainCase{"TwoBurstsOfAChain", "195:1 185:5 194:6 190:2", "+4", "4"},
                                           GainCase{"GravityAlone", "150:1 160:2 190:3", "", "0"}),
                         [](const ::testing::TestParamInfo<GainCase>& info) { return std::string(info.param.what); });

TEST(SettleGainLabel, GoesAfterAMoment) {
    Settling s;
    s.place(193, 1);
    s.place(183, 5);
    s.landed();
    s.settle();
    ASSERT_EQ(s.w.gainText(), QStringLiteral("+1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.w.gainText().isEmpty(); }, 5000));
}

}  // namespace
