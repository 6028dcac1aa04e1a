#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "BoardView.h"
#include "GameRecord.h"
#include "Guest.h"
#include "KeyBindings.h"
#include "Replay.h"

namespace zuneko::ui {

// A replay watched in the well: a core of its own plays the recorded game at
// the pace it was played (×1, ×2 or ×4), drawn into the game window's well
// and preview. The player's keys never reach it; nothing of it is written
// anywhere. At its end it tells whether the score and the counts came out as
// recorded. Its keys: 1, 2 and 4 its speed, the pause key (F3, or the
// player's) its pause, Escape its end; the others do nothing.
class ReplayShow : public QObject, public board::Guest {
    Q_OBJECT
public:
    struct Outlets {
        std::function<void(std::int64_t)> showScore;
        std::function<void(std::int64_t)> showErased;
        std::function<void()> clap;
    };

    ReplayShow(const history::GameRecord& record, std::span<const std::uint8_t> replay, board::WellSurface& e1,
               board::BoardSurface& e2, board::BlockPictures& pictures, Outlets outlets,
               const dialogs::KeyBindings& keys);

    bool loaded() const { return loaded_; }
    // A replay file also gives the fingerprint of the core at the end: the
    // replay is as recorded only when the end comes to it, at the file's level.
    void expectEnd(std::uint64_t fingerprint) { expectedPrint_ = fingerprint; }
    void start() override;
    // The player leaves it (Escape): nothing more is played or drawn.
    void stop() override;
    bool running() const override { return !left_; }
    bool key(const QKeyEvent& event) override;
    board::Band band() const override { return {board::WellCover::ReplayBand, {title(), hint()}}; }
    void setSpeed(int times);  // 1, 2 or 4
    int speed() const { return speed_; }
    void togglePause();
    // The replay's board and preview drawn anew (a layout has redrawn the well).
    void redraw() override { view_.redrawAll(); }
    // Plays what is left at once, as a replay at its end (for tests).
    void playRest();
    bool paused() const { return paused_; }
    bool ended() const { return ended_; }
    // At the end: the score, the counts and the end of the board as recorded.
    bool same() const { return same_; }
    const GameState& state() const { return player_.state(); }
    const history::GameRecord& record() const { return record_; }
    // The band's words for the moment.
    QString title() const;
    QString hint() const;

signals:
    void changed();  // the band's words have changed

private:
    void advance();
    void schedule();
    void finish();

    history::GameRecord record_;
    ReplayPlayer player_;
    Outlets outlets_;
    board::BoardView view_;
    const dialogs::KeyBindings& keys_;
    QTimer next_;
    std::optional<std::uint64_t> expectedPrint_;
    bool loaded_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool same_ = false;
    bool left_ = false;
    int speed_ = 1;
};

}  // namespace zuneko::ui
