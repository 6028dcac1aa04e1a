// The main window's layout: square cells at every height, the preview's
// cells equal to the board's, the width following the height.
#include <gtest/gtest.h>
#include "../QtPrinting.h"

#include "Layout.h"
#include "Twips.h"
#include "../CaseName.h"

using namespace zuneko::ui;
using namespace zuneko::dialogs;

namespace {

struct LayoutCase {
    double heightTw;
    double dpi;
    int frameW, frameH, menuH;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.heightTw << " twips at " << c.dpi << " dpi, frame " << c.frameW << "x" << c.frameH << ", menu " << c.menuH;
}

class LayoutAtHeights : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutAtHeights, CellsAreSquareAndTheColumnFollows) {
    const LayoutCase& c = GetParam();
    const WindowLayout l = computeLayout({c.heightTw, c.dpi, c.frameW, c.frameH, c.menuH});

    EXPECT_GE(l.outerHeightTw, 3120);
    EXPECT_EQ(l.windowSize.height(), twipsToPixels(l.outerHeightTw, c.dpi) - c.frameH);
    auto px = [&](double twips) { return twipsToPixels(twips, c.dpi); };

    // The well: ten square cells across and exactly twenty down, the most
    // that the client height holds.
    const int clientH = l.windowSize.height() - c.menuH;
    EXPECT_EQ(l.e1.topLeft(), QPoint(0, 0));
    EXPECT_EQ(l.e1.size(), QSize(10 * l.cellPx, 20 * l.cellPx));
    EXPECT_LE(l.e1.height(), clientH);
    EXPECT_GT(20 * (l.cellPx + 1), clientH);

    // The width follows the height: the well and the column beside it, wider
    // only where the preview would not fit in it.
    const bool previewFitsColumn = 2 * l.cellPx <= px(1455);
    if (previewFitsColumn)
        EXPECT_EQ(l.windowSize.width(), l.e1.width() + px(1745));
    else
        EXPECT_GT(l.windowSize.width(), l.e1.width() + px(1745));

    // The preview: two cells the size of the board's, right of the well.
    EXPECT_EQ(l.e2.size(), QSize(2 * l.cellPx, l.cellPx));
    EXPECT_GT(l.e2.left(), l.e1.right());
    EXPECT_GT(l.label2.left(), l.e1.right());
    // The counters' right edge lies 120 twips inside the outer right edge,
    // and the preview does not pass it.
    const int rightInside = l.windowSize.width() + (c.frameW - c.frameW / 2) - px(120);
    EXPECT_EQ(l.label2.right() + 1, rightInside);
    EXPECT_LE(l.e2.right() + 1, rightInside);
    for (const QRect& label : {l.label2, l.label3, l.label4, l.label5}) EXPECT_EQ(label.left(), l.e2.left() - px(120));

    // Nothing in the column overlaps, whatever the height.
    const std::pair<const char*, QRect> column[] = {
        {"e2", l.e2},     {"NEXT", l.label1},          {"score caption", l.label4}, {"score", l.label2},
        {"gain", l.gain}, {"count caption", l.label5}, {"count", l.label3}};
    for (std::size_t i = 0; i < std::size(column); ++i) {
        for (std::size_t j = i + 1; j < std::size(column); ++j) {
            EXPECT_FALSE(column[i].second.intersects(column[j].second))
                << column[i].first << " and " << column[j].first;
        }
    }
    EXPECT_LT(l.e2.bottom(), l.label4.top());
    EXPECT_LT(l.label4.bottom(), l.label2.top());
    EXPECT_LT(l.label2.bottom(), l.label5.top());
    EXPECT_LT(l.label5.bottom(), l.label3.top());

    // Where the preview leaves room, every control keeps its classic place.
    if (l.e2.right() + px(60) < l.e2.left() + px(840)) {
        EXPECT_EQ(l.label1.left() - l.e2.left(), px(840));
        EXPECT_EQ(l.e2.top(), px(240));
        EXPECT_EQ(l.label1.top(), px(240));
        EXPECT_EQ(l.label4.top(), px(840));
        EXPECT_EQ(l.label2.top(), px(1200));
        EXPECT_EQ(l.label5.top(), px(1800));
        EXPECT_EQ(l.label3.top(), px(2160));
    }
}

// Where frame, caption and menu bar take 690 twips, the width is H / 2 + 1400
// within what whole-pixel cells allow.
TEST(Layout, ClassicProportionsWhereTheFrameTakes690Twips) {
    for (double height : {3840.0, 7080.0, 9090.0}) {
        const WindowLayout l = computeLayout({height, 96, 0, 30, 16});  // 46 px = 690 twips
        EXPECT_NEAR(l.outerWidthTw, height / 2 + 1400, 20 * 15 / 2 + 15) << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, LayoutAtHeights,
                         // clang-format off
                         ::testing::Values(LayoutCase{7080, 96, 0, 0, 20},    // no window manager
                                           LayoutCase{7080, 96, 8, 30, 24},   // a framed window
                                           LayoutCase{1000, 96, 8, 30, 24},   // below the minimum
                                           LayoutCase{3120, 96, 0, 0, 20},
                                           LayoutCase{12345, 96, 10, 40, 26},
                                           LayoutCase{7080, 144, 12, 45, 36},  // a denser screen
                                           // Tall windows: "NEXT" above the preview,
                                           // then a column widened for it.
                                           LayoutCase{10500, 96, 0, 0, 20},
                                           LayoutCase{15000, 96, 8, 30, 24},
                                           LayoutCase{21000, 96, 0, 0, 20},
                                           LayoutCase{16000, 144, 12, 45, 36},
                                           LayoutCase{-500, 96, 0, 0, 20}),
                         // clang-format on
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             const LayoutCase& c = info.param;
                             return zuneko::test::caseName(std::to_string(static_cast<int>(c.heightTw)) + " twips at " +
                                                           std::to_string(static_cast<int>(c.dpi)) + " dpi frame " +
                                                           std::to_string(c.frameW) + "x" + std::to_string(c.frameH) +
                                                           " menu " + std::to_string(c.menuH));
                         });

}  // namespace
