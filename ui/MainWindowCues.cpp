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

namespace zuneko::ui {

void MainWindow::buildCues(QWidget* client) {
    level_ = new QLabel(client);
    level_->setObjectName(QStringLiteral("LabelLevel"));
    e2_->setAccessibleName(tr("次のペア"));
    cues_ = new PlayCues(*this, *e1_, panel_->score(), panel_->erased(), *level_);
    input_->setMoveWatcher(
        [this](const GameState& before, const GameState& after, bool turn) { cues_->keyActed(before, after, turn); });
    // The cues sound only with the sound on, and load with the clap: not
    // before the first cue, and not at all without a sound server.
    static_assert(std::size(sound::ClapSound::kCueFiles) == static_cast<std::size_t>(play::Cue::gameOver) + 1);
    cues_->setCuePlayer([this](const play::CueSound& cue) {
        if (!options_->options().sound || !options_->options().soundCues) return;
        clap_->setCuesWanted(true);
        clap_->playCue(static_cast<int>(cue.cue), cue.pan, cue.pitch);
    });
    connect(options_, &OptionsMenu::cuesChanged, this, [this](bool on) { clap_->setCuesWanted(on); });
}

void MainWindow::followCues() {
    if (!cues_) return;  // still being built
    cues_->follow(state_, control_.play(), game_.pendingScore(), e1_->cover(), e1_->coverText());
}

LayoutInput MainWindow::withTextMeasures(LayoutInput in) const {
    // A line's room, as the label draws it, with a pixel to spare each side.
    const auto wide = [](const QLabel* label, const QString& text) {
        return label->fontMetrics().size(Qt::TextSingleLine, text).width() + 2 * label->frameWidth() + 2;
    };
    // The panel's labels, by name.
    const auto named = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    const QLabel *next = named("Label1"), *score = named("Label2"), *scoreCaption = named("Label4"),
                 *erasedCaption = named("Label5"), *practice = named("LabelPractice");
    if (!next || !score || !scoreCaption || !erasedCaption || !practice) return in;
    in.textHeight = score->fontMetrics().height() + 2 * score->frameWidth() + 2;
    in.captionWidth = std::max(wide(scoreCaption, scoreCaption->text()), wide(erasedCaption, erasedCaption->text()));
    int widest = std::max(wide(score, QStringLiteral("0000000")), wide(practice, practice->text()));
    if (level_) widest = std::max(widest, wide(level_, level_->text()));
    in.counterWidth = widest;
    in.nextWidth = wide(next, next->text());
    in.menuBarWidth = menuBar()->sizeHint().width();
    return in;
}

}  // namespace zuneko::ui
