#pragma once
#include <QCoreApplication>

class QLabel;
class QWidget;

namespace zuneko::board {
class PreviewSurface;
class WellSurface;
}  // namespace zuneko::board
namespace zuneko::play {
class Session;
}
namespace zuneko::sound {
class ClapSound;
}

namespace zuneko::ui {

class OptionsMenu;
class PlayCues;
class PlayerInput;
class SidePanel;

// The window for every player: the level shown beside the well, the game in
// words for a screen reader and in sound cues (PlayCues), fed by the moves
// the keys make and by the state after each change; the cues sound only
// with the sound and the cues on.
class CuesControl {
    Q_DECLARE_TR_FUNCTIONS(zuneko::ui::CuesControl)
public:
    // `client`: the window's client area, where the level's label goes.
    CuesControl(QWidget& window, QWidget& client, board::WellSurface& e1, board::PreviewSurface& e2, SidePanel& panel,
                PlayerInput& input, const OptionsMenu& options, sound::ClapSound& clap);

    QLabel& level() const { return *level_; }
    PlayCues& cues() const { return *cues_; }
    void countsChanged();
    // After each change of the game or the well's band.
    void follow(play::Session& session);

private:
    board::WellSurface& e1_;
    QLabel* level_ = nullptr;   // the level of play, in words
    PlayCues* cues_ = nullptr;  // the game in words for a screen reader, and in sound cues
};

}  // namespace zuneko::ui
