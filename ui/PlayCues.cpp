/*
 * Passes game moments to the narration and the optional sound player. follow scans the state for
 * moments, says each, then refreshes the narration; keyActed adds the moment of one move or turn
 * key.
 */
#include "PlayCues.h"

#include "PlayNarration.h"

namespace zuneko::ui {

PlayCues::PlayCues(QWidget& window, QWidget& well, QLabel& score, QLabel& erased, QLabel& level)
    : QObject(&window), narration_(new PlayNarration(window, well, score, erased, level)) {}

PlayCues::~PlayCues() = default;

void PlayCues::follow(const GameState& state, play::Play play, std::int64_t pendingScore, WellCover cover,
                      const CoverText& coverText) {
    // Each moment found since the last look is said and cued before the narration updates the
    // well's words and any change of cover.
    for (const play::PlayMoment& moment : moments_.look(state, play, pendingScore)) heard(moment);
    narration_->follow(state, cover, coverText);
}

void PlayCues::keyActed(const GameState& before, const GameState& after, bool turn) {
    // A key while the pair is not in play (a settle, a pause) moves nothing
    // and is no refusal.
    if (keysLocked(before) || before.pairActive == 0) return;
    heard(play::PlayMoments::keyMoment(before, after, turn));
}

void PlayCues::countsChanged() { narration_->countsChanged(); }

void PlayCues::heard(const play::PlayMoment& moment) {
    narration_->tell(moment);
    // The words are told even with no cue player set; only the sound waits on one.
    if (!cuePlayer_) return;
    if (const auto cue = play::cueFor(moment)) cuePlayer_(*cue);
}

}  // namespace zuneko::ui
