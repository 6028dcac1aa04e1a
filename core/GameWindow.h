#pragma once
#include <cstdint>

namespace zuneko {

enum class GameTimer { Time, Hant };  // Time: fall timer; Hant: settle timer
enum class Mark { zyou, tyuu, syok, tsume, fuuse };

// Everything the core needs of the window. Each operation has an empty
// default, so the core runs (and is tested) with a bare GameWindow.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual void enableTimer(GameTimer) {}
    virtual void disableTimer(GameTimer) {}
    virtual void setTimerInterval(GameTimer, int /*ms*/) {}
    virtual int timerInterval(GameTimer) const { return 0; }

    // The score label (Label2) and the erased-count label (Label3).
    virtual void showScore(std::int64_t) {}
    virtual void showErased(std::int64_t) {}

    // Check marks of the level and option menu items; the core only reads them.
    virtual bool isChecked(Mark) const { return false; }

    // Drawing: drawPair draws cells pos1 and pos2 when they hold a block;
    // eraseCell paints one cell black; redrawAll redraws preview and board.
    virtual void drawPair() {}
    virtual void eraseCell(int /*index*/) {}
    virtual void redrawAll() {}
    // A balloon has just burst in cell `index` (now empty), drawn cell by
    // cell: the window may show the burst there for a moment, while the
    // settle goes on at its own pace.
    virtual void drawBurst(int /*index*/) {}

    // Game over, called by the spawn when an entry cell is taken.
    virtual void endgame() {}

    // Starts the burst sound and returns at once.
    virtual void clap() {}
};

}  // namespace zuneko
