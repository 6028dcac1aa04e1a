#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

#include "Layout.h"

namespace zuneko::ui {

// The window's outer height and place as the settings keep them (twips).
struct StoredPlace {
    std::int32_t height = 0, left = 0, top = 0;
    friend bool operator==(const StoredPlace&, const StoredPlace&) = default;
};

// A screen: its whole rectangle and the part windows may take.
struct Screen {
    QRect geometry;
    QRect available;
};

// The screens as the window system has them; the first is the main one.
using Screens = std::vector<Screen>;

// Where the window starts, from the stored height and place.
struct StartPlace {
    QPoint place;            // the frame's top left corner (pixels)
    WindowLayout layout;     // laid out for the height it gets
    bool offScreen = false;  // the stored place showed no caption on any screen: the default place instead
    bool shrunk = false;     // the stored height did not fit the screen: the largest that does
    bool movedOnto = false;  // part of the window was off the screen there: moved onto it
};

// The window's measures as they stand, for what the settings keep.
struct WindowMeasures {
    bool visible = false;
    QRect frame;                 // frame included (pixels)
    QSize size;                  // the window's own size, without its frame
    bool heightPending = false;  // the stored height still waits for the frame to come
    bool fullScreen = false;     // the window fills the screen, or is about to
    double dpi = 96;
};

// The window's place, height and full screen from input to output, with no
// window in sight: where a start puts it for what the settings keep and the
// screens there are, what the settings keep as the player moves and resizes
// it, and where it comes back to from full screen. The settings' place and
// height change only when the window's own measures leave those it was
// given: a start on a smaller screen, or at another scale, fits the window
// without losing the place the player chose.
class WindowPlace {
public:
    // Where the window stands as it is created, and where a stored place
    // off every screen brings it back.
    static QPoint createdPlace(double dpi);

    // The start: the stored height bounded by the screen (the largest that
    // fits, moved as far as needed to show whole), and a place off every
    // screen brought back to the default.
    StartPlace start(const StoredPlace& stored, double dpi, int menuBarHeight, const Screens& screens);

    // Laid out at the stored height once shown: the frame's outer height
    // and place are the start's doing, not the player's.
    void frameGiven(int outerHeightPx, QPoint framePlace);

    // What the settings keep now; in full screen, what they kept before it.
    StoredPlace toStore(const WindowMeasures& now);

    // Full screen begins: the window's place and size to come back to.
    void enterFullScreen(const WindowMeasures& now);
    // Full screen ends: the place and size to come back to, when known.
    std::optional<QRect> leaveFullScreen() const;

private:
    StoredPlace kept_;
    QPoint keptPlace_;  // the frame's place (pixels) that kept_ was taken from or given
    int keptOuterHeightPx_ = -1;
    StoredPlace before_;  // what the settings keep while the window fills the screen
    QRect beforeRect_;    // the window's own place and size to come back to
};

}  // namespace zuneko::ui
