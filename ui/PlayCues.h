#pragma once
#include <QObject>
#include <functional>
#include <QWidget>

#include "GameState.h"
#include "PlayControl.h"
#include "PlayMoments.h"
#include "SoundCuePlan.h"
#include "WellCover.h"

class QLabel;
class QWidget;

namespace zuneko::ui {

using board::CoverText;
using board::WellCover;

class PlayNarration;

// What a player who cannot watch the well hears of the game: the words for
// a screen reader (PlayNarration) and, when the option is on, the sound
// cues. The window hands it the game after each call into the core, and the
// result of each key that moves the pair.
class PlayCues : public QObject {
    Q_OBJECT
public:
    PlayCues(QWidget& window, QWidget& well, QLabel& score, QLabel& erased, QLabel& level);
    ~PlayCues() override;

    void follow(const GameState& state, play::Play play, std::int64_t pendingScore, WellCover cover,
                const CoverText& coverText);
    // A move or turn key: the game before and after it.
    void keyActed(const GameState& before, const GameState& after, bool turn);
    void countsChanged();
    // Plays a sound cue; the window gives it, and plays only while the sound
    // cues are on.
    void setCuePlayer(std::function<void(const play::CueSound&)> player) { cuePlayer_ = std::move(player); }

    PlayNarration& narration() { return *narration_; }

private:
    void heard(const play::PlayMoment& moment);

    PlayNarration* narration_ = nullptr;
    play::PlayMoments moments_;
    std::function<void(const play::CueSound&)> cuePlayer_;
};

}  // namespace zuneko::ui
