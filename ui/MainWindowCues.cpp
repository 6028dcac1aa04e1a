// The window for every player: the level beside the well, the game in words
// for a screen reader, the sound cues, and a panel that fits the desktop's
// font.
#include <QLabel>
#include <QMenuBar>
#include <algorithm>
#include <iterator>

#include "MainWindow.h"
#include "ClapSound.h"
#include "OptionsMenu.h"
#include "PlayCues.h"
#include "PlayerControls.h"
#include "PlayerInput.h"

namespace zuneko::ui {

void MainWindow::buildCues(QWidget* client) {
    level_ = new QLabel(client);
    level_->setObjectName(QStringLiteral("LabelLevel"));
    e2_->setAccessibleName(tr("次のペア"));
    cues_ = new PlayCues(*this, *e1_, panel_->score(), panel_->erased(), *level_);
    controls_->input().setMoveWatcher(
        [this](const GameState& before, const GameState& after, bool turn) { cues_->keyActed(before, after, turn); });
    // The cues sound only with the sound on, and load with the clap: not
    // before the first cue, and not at all without a sound server.
    static_assert(std::size(sound::ClapSound::kCueFiles) == static_cast<std::size_t>(play::Cue::gameOver) + 1);
    cues_->setCuePlayer([this](const play::CueSound& cue) {
        if (!options_->options().sound || !options_->options().soundCues) return;
        clap_->setCuesWanted(true);
        clap_->playCue(static_cast<int>(cue.cue), cue.pan, cue.pitch);
    });
}

void MainWindow::followCues() {
    if (!cues_) return;  // still being built
    cues_->follow(state_, control_.play(), game_.pendingScore(), e1_->cover(), e1_->coverText());
}

}  // namespace zuneko::ui
