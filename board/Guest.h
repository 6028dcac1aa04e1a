#pragma once
#include <QString>

#include "WellCover.h"

class QKeyEvent;

namespace zuneko::board {

// What a guest of the well puts over its top rows: the band's kind and, for
// a band whose words change (a replay's), its words.
struct Band {
    WellCover cover = WellCover::None;
    CoverText text;
};

// A game of its own played in the game window's well and preview while the
// window's game waits (the demo, a replay): it draws through a BoardView of
// its own and runs its own clocks. The window holds at most one guest; it
// starts it, hands it the keys that come to the window and asks it to
// redraw after a layout; the guest tells the window (through the callbacks
// it is made with) when its band changes and when it has ended.
class Guest {
public:
    virtual ~Guest() = default;

    virtual void start() = 0;
    // Ends it at once: its clocks stop, it draws no more.
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // Its board and preview drawn anew (a layout has redrawn the well).
    virtual void redraw() = 0;
    // A key pressed in the window while the guest has the well; false when
    // the guest leaves it to the window.
    virtual bool key(const QKeyEvent& event) = 0;
    // The band over the well's top rows.
    virtual Band band() const = 0;
};

}  // namespace zuneko::board
