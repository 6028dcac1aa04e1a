#pragma once
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "BoardDrawing.h"
#include "GameRecord.h"
#include "Replay.h"

namespace zuneko::ui {

// A replay watched in the well: a core of its own plays the recorded game at
// the pace it was played (×1, ×2 or ×4), drawn into the game window's well
// and preview. The player's keys never reach it; nothing of it is written
// anywhere. At its end it tells whether the score and the counts came out as
// recorded.
class ReplayShow : public QObject, private GameWindow {
    Q_OBJECT
public:
    struct Outlets {
        std::function<void(std::int64_t)> showScore;
        std::function<void(std::int64_t)> showErased;
        std::function<void()> clap;
    };

    ReplayShow(const history::GameRecord& record, std::span<const std::uint8_t> replay, WellSurface& e1,
               BoardSurface& e2, BlockPictures& pictures, Outlets outlets);

    bool loaded() const { return loaded_; }
    // A replay file also gives the fingerprint of the core at the end: the
    // replay is as recorded only when the end comes to it, at the file's level.
    void expectEnd(std::uint64_t fingerprint) { expectedPrint_ = fingerprint; }
    void start();
    void setSpeed(int times);  // 1, 2 or 4
    int speed() const { return speed_; }
    void togglePause();
    // The replay's board and preview drawn anew (a layout has redrawn the well).
    void redraw() { drawing_.redrawAll(); }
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

    // The replay's core draws through these.
    void showScore(std::int64_t v) override { outlets_.showScore(v); }
    void showErased(std::int64_t v) override { outlets_.showErased(v); }
    void drawPair() override { drawing_.drawPair(); }
    void drawCell(int index) override { drawing_.drawCell(index); }
    void eraseCell(int index) override { drawing_.eraseCell(index); }
    void redrawAll() override { drawing_.redrawAll(); }
    void drawBurst(int index) override { drawing_.drawBurst(index); }
    void clap() override {
        if (outlets_.clap) outlets_.clap();
    }

    history::GameRecord record_;
    ReplayPlayer player_;
    BoardDrawing drawing_;
    Outlets outlets_;
    QTimer next_;
    std::optional<std::uint64_t> expectedPrint_;
    bool loaded_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool same_ = false;
    int speed_ = 1;
};

}  // namespace zuneko::ui
