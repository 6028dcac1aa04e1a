/*
 * Builds the level label in the client area and a PlayCues that speaks the game and plays sound
 * cues. It feeds PlayCues the moves from the player's input and, through follow(), the session's
 * state and the well's cover after each change.
 */
#include "CuesControl.h"

#include <QLabel>
#include <iterator>

#include "ClapSound.h"
#include "OptionsMenu.h"
#include "PlayCues.h"
#include "PlayerInput.h"
#include "PreviewSurface.h"
#include "Session.h"
#include "SidePanel.h"
#include "WellSurface.h"

namespace zuneko::ui {

CuesControl::CuesControl(QWidget& window, QWidget& client, board::WellSurface& e1, board::PreviewSurface& e2,
                         SidePanel& panel, PlayerInput& input, const OptionsMenu& options, sound::ClapSound& clap)
    : e1_(e1) {
    level_ = new QLabel(&client);
    level_->setObjectName(QStringLiteral("LabelLevel"));
    e2.setAccessibleName(tr("次のペア"));
    cues_ = new PlayCues(window, e1, panel.score(), panel.erased(), *level_);
    input.setMoveWatcher(
        [this](const GameState& before, const GameState& after, bool turn) { cues_->keyActed(before, after, turn); });
    // The cues sound only with the sound on, and load with the clap: not
    // before the first cue, and not at all without a sound server.
    static_assert(std::size(sound::ClapSound::kCueFiles) == static_cast<std::size_t>(play::Cue::gameOver) + 1);
    // Both options are read at every cue, so switching either one takes effect from the next cue.
    // The cue's number indexes the clap's cue files, whose count the assert above ties to the cue
    // list. `options` and `clap` are captured by reference and must outlive cues_.
    cues_->setCuePlayer([&options, &clap](const play::CueSound& cue) {
        if (!options.options().sound || !options.options().soundCues) return;
        clap.setCuesWanted(true);
        clap.playCue(static_cast<int>(cue.cue), cue.pan, cue.pitch);
    });
}

void CuesControl::countsChanged() { cues_->countsChanged(); }

void CuesControl::follow(play::Session& session) {
    cues_->follow(session.state(), session.control().play(), session.game().pendingScore(), e1_.cover(),
                  e1_.coverText());
}

}  // namespace zuneko::ui
