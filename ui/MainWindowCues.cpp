// The level beside the well, the game in words for a screen reader, and the
// sound cues: MainWindow's part of them.
#include <QLabel>

#include "MainWindow.h"
#include "PlayCues.h"

namespace zuneko::ui {

void MainWindow::buildCues(QWidget* client) {
    level_ = new QLabel(client);
    level_->setObjectName(QStringLiteral("LabelLevel"));
    e2_->setAccessibleName(tr("次のペア"));
    cues_ = new PlayCues(*this, *e1_, *score_, *erased_, *level_);
    input_->setMoveWatcher(
        [this](const GameState& before, const GameState& after, bool turn) { cues_->keyActed(before, after, turn); });
}

void MainWindow::followCues() {
    if (!cues_) return;  // still being built
    cues_->follow(state_, control_.play(), game_.pendingScore(), e1_->cover(), e1_->coverText());
}

}  // namespace zuneko::ui
