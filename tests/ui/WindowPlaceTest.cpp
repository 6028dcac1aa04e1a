// The window's place, height and full screen from the stored settings and
// the screens, with no window: a table of stored places and screens.
#include <gtest/gtest.h>

#include <vector>

#include "../CaseName.h"
#include "Twips.h"
#include "WindowPlace.h"

using namespace zuneko;
using namespace zuneko::ui;

namespace {

// A twip is 1/1440 inch, so at 96 dpi a pixel is 1440 / 96 = 15 twips; the stored {7080, 3180,
// 1275} therefore reads as 472 px high at (212, 85).
constexpr double kDpi = 96;  // 15 twips a pixel
constexpr int kMenuBar = 22;

// The available area is the screen less its top 30 px: screen(1280, 0, 1920, 1080) gives the
// available rect (1280, 30, 1920, 1050).
Screen screen(int x, int y, int w, int h) {
    // A panel of 30 px along the top of each screen.
    return {QRect(x, y, w, h), QRect(x, y + 30, w, h - 30)};
}

// One case of the table: offScreen and shrunk are the flags start must report, and stored is also
// what toStore must hand back afterwards.
struct Row {
    const char* words;
    StoredPlace stored;
    Screens screens;
    bool offScreen;
    bool shrunk;
    std::optional<QPoint> place;  // where the frame goes, when the row says exactly
};

// True when some screen's available area wholly contains the window; an empty list of screens
// gives false.
bool insideAnAvailableArea(const QRect& window, const Screens& screens) {
    for (const Screen& s : screens)
        if (s.available.contains(window)) return true;
    return false;
}

// Each row runs a fresh WindowPlace through start, then checks the flags, the place when the row
// gives one, the height, and that toStore still returns the stored place unchanged.
TEST(WindowPlace, AStartFitsTheStoredPlaceToTheScreens) {
    const Screens one{screen(0, 0, 1280, 1024)};
    const Screens two{screen(0, 0, 1280, 1024), screen(1280, 0, 1920, 1080)};
    const Row rows[] = {
        {"the default on one screen", {7080, 3180, 1275}, one, false, false, QPoint(212, 85)},
        {"on the second screen", {7080, 24000, 1500}, two, false, false, QPoint(1600, 100)},
        {"left of every screen", {7080, -30000, 1500}, two, true, false, WindowPlace::createdPlace(kDpi)},
        {"below every screen", {7080, 3180, 90000}, one, true, false, WindowPlace::createdPlace(kDpi)},
        {"taller than the screen", {30000, 3180, 1275}, one, false, true, std::nullopt},
        {"taller than the screen and low on it", {16000, 3180, 9000}, one, false, true, std::nullopt},
        {"no screen at all", {7080, 3180, 1275}, {}, false, false, QPoint(212, 85)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(test::caseName(row.words));
        WindowPlace place;
        const StartPlace start = place.start(row.stored, kDpi, kMenuBar, row.screens);
        EXPECT_EQ(start.offScreen, row.offScreen);
        EXPECT_EQ(start.shrunk, row.shrunk);
        // A row gives a place only where it is fixed, either the stored place or createdPlace.
        if (row.place) {
            EXPECT_EQ(start.place, *row.place);
        }
        // A shrunk start must lose height and still lie wholly inside one screen's available area.
        if (row.shrunk) {
            EXPECT_LT(start.layout.outerHeightTw, row.stored.height);
            EXPECT_TRUE(insideAnAvailableArea(QRect(start.place, start.layout.windowSize), row.screens))
                << "shown whole";
        } else {
            EXPECT_EQ(start.layout.outerHeightTw, row.stored.height);
        }
        // Whatever the start did, the settings keep what they held until the
        // player moves or resizes the window.
        EXPECT_EQ(place.toStore(
                      {false, QRect(start.place, start.layout.windowSize), start.layout.windowSize, true, false, kDpi}),
                  row.stored);
    }
}

// The frame's first arrival is not stored as a move; a later move is stored in twips, full screen
// is never stored, and leaving full screen returns the last normal place.
TEST(WindowPlace, TheSettingsFollowThePlayersMovesAndNotFullScreen) {
    const Screens one{screen(0, 0, 1280, 1024)};
    WindowPlace place;
    const StartPlace start = place.start({7080, 3180, 1275}, kDpi, kMenuBar, one);
    const QSize size = start.layout.windowSize;
    // The frame is 30 px taller than the window, as a window manager's title bar would make it.
    const int outerHeight = size.height() + 30;  // a window manager's frame
    place.frameGiven(outerHeight, start.place);
    WindowMeasures now{true, QRect(start.place, QSize(size.width(), outerHeight)), size, false, false, kDpi};
    EXPECT_EQ(place.toStore(now), (StoredPlace{7080, 3180, 1275})) << "the frame's arrival is no move of the player's";

    now.frame.moveTopLeft(QPoint(300, 200));
    // The frame moved to (300, 200) is stored as 300 × 15 = 4500 and 200 × 15 = 3000 twips, with
    // the height unchanged.
    EXPECT_EQ(place.toStore(now), (StoredPlace{7080, 4500, 3000}));

    place.enterFullScreen(now);
    WindowMeasures full{true, QRect(0, 0, 1280, 1024), QSize(1280, 1024), false, true, kDpi};
    EXPECT_EQ(place.toStore(full), (StoredPlace{7080, 4500, 3000})) << "full screen is never stored";
    const auto back = place.leaveFullScreen();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, QRect(QPoint(300, 200), size));

    now.frame.setHeight(outerHeight + 150);
    EXPECT_EQ(place.toStore(now).height, pixelsToTwips(outerHeight + 150, kDpi)) << "a resize of the player's";
}

}  // namespace
