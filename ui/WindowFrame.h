#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "Layout.h"
#include "Settings.h"
#include "WindowPlace.h"

class QLabel;
class QMainWindow;

namespace zuneko::board {
class BlockPictures;
class PreviewSurface;
class WellSurface;
}  // namespace zuneko::board

namespace zuneko::ui {

class SidePanel;

// The game window's frame as it lives: its size as created, its place and
// height from the settings at the start, the layout of the well, the preview
// and the panel at every resize, full screen and the way back from it, and
// the place the settings keep (WindowPlace does the sums).
class WindowFrame : public QObject {
    Q_OBJECT
public:
    // What the layout places in the window.
    struct Parts {
        board::WellSurface& e1;
        board::PreviewSurface& e2;
        board::BlockPictures& pictures;
        SidePanel& panel;
        QLabel& level;
    };
    // `fullScreenWanted`: the option's mark; `writeSettings` runs after each
    // layout and once the window rests after a move, `redraw` after each layout.
    WindowFrame(QMainWindow& window, Parts parts, std::function<bool()> fullScreenWanted,
                std::function<void()> writeSettings, std::function<void()> redraw);

    // The window as it is created, before the stored settings replace its
    // place and height.
    void placeAsCreated();
    // Start-up: the stored height and place, bounded by the screen.
    void placeAsStored(const storage::SettingsValues& stored);
    // Shown: for a moment the stored outer height holds while the frame comes.
    void shown();
    // Lays the window out now, as a resize does.
    void layOut();
    void resized();
    void moved();
    // Called once the full screen mark has changed.
    void setFullScreen(bool on);
    // The place and height the settings keep.
    StoredPlace toStore();
    // The program ends: no more writes of the place.
    void stopSaving() { placeSave_.stop(); }

private:
    WindowMeasures measures() const;
    LayoutInput withTextMeasures(LayoutInput in) const;
    void restoreBeforeFullScreen();
    void keepPlaceAsRestored();
    // Whether the settings keep the place and height from before full
    // screen: while it is wanted, while the window still fills the screen,
    // and just after leaving it.
    bool storesPlaceFromBefore() const;

    QMainWindow& window_;
    Parts parts_;
    std::function<bool()> fullScreenWanted_;
    std::function<void()> writeSettings_;
    std::function<void()> redraw_;
    QTimer placeSave_;  // writes the settings a moment after the window stops moving
    WindowPlace place_;
    bool leavingFullScreen_ = false;   // full screen just left: see setFullScreen
    bool settingsApplied_ = false;     // no layout (and no settings write) before
    double pendingOuterHeightTw_ = 0;  // the stored outer height, until the frame is known
    bool layingOut_ = false;
};

}  // namespace zuneko::ui
