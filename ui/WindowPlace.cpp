#include "WindowPlace.h"

#include "ScreenFit.h"
#include "Settings.h"
#include "Twips.h"
#include "TwipsPlacement.h"

namespace zuneko::ui {

namespace {

// How tall the strip of a window's caption is taken to be (pixels).
constexpr int kCaptionStripPx = 20;

// Whether the top strip of a window placed at `rect`, where its caption would
// be, lies on some screen, so that the player can reach it.
bool titleOnScreen(const QRect& rect, const Screens& screens) {
    if (screens.empty()) return true;
    const QRect title(rect.topLeft(), QSize(rect.width(), kCaptionStripPx));
    for (const Screen& screen : screens)
        if (screen.available.intersects(title)) return true;
    return false;
}

// The room for a window on the screen that shows `place`, or on the main
// screen when none does.
QRect roomAt(const QPoint& place, const Screens& screens) {
    for (const Screen& screen : screens)
        if (screen.geometry.contains(place)) return screen.available;
    return screens.empty() ? QRect() : screens.front().available;
}

}  // namespace

QPoint WindowPlace::createdPlace(double dpi) {
    return QPoint(twipsToPixels(storage::kCreatedWindow.left, dpi), twipsToPixels(storage::kCreatedWindow.top, dpi));
}

StartPlace WindowPlace::start(const StoredPlace& stored, double dpi, int menuBarHeight, const Screens& screens) {
    StartPlace start;
    start.place = QPoint(twipsToPixels(stored.left, dpi), twipsToPixels(stored.top, dpi));
    const LayoutInput asStored{static_cast<double>(stored.height), dpi, 0, 0, menuBarHeight};
    LayoutInput fitted = asStored;
    fitted.outerHeightTw = fittingOuterHeightTw(asStored, roomAt(start.place, screens).size());
    start.layout = computeLayout(fitted);
    if (!titleOnScreen(QRect(start.place, start.layout.windowSize), screens)) {
        start.offScreen = true;
        start.place = createdPlace(dpi);
        fitted.outerHeightTw = fittingOuterHeightTw(asStored, roomAt(start.place, screens).size());
        start.layout = computeLayout(fitted);
    }
    if (fitted.outerHeightTw < asStored.outerHeightTw) {
        // As tall as the screen allows, and moved as far as needed to show whole.
        start.shrunk = true;
        start.place = dialogs::keptWithin(QRect(start.place, start.layout.windowSize), roomAt(start.place, screens));
    }
    // Whole on the screen: a place chosen at another scale, or on a larger
    // screen, may leave the bottom rows of the well below its edge. The
    // stored place stays as it was until the player moves the window.
    const QRect room = roomAt(start.place, screens);
    const QPoint within =
        room.isEmpty() ? start.place : dialogs::keptWithin(QRect(start.place, start.layout.windowSize), room);
    if (within != start.place) {
        start.movedOnto = true;
        start.place = within;
    }
    kept_ = stored;
    keptPlace_ = start.place;
    keptOuterHeightPx_ = -1;
    before_ = stored;
    beforeRect_ = QRect(start.place, start.layout.windowSize);
    return start;
}

void WindowPlace::frameGiven(int outerHeightPx, QPoint framePlace) {
    keptOuterHeightPx_ = outerHeightPx;
    keptPlace_ = framePlace;
}

StoredPlace WindowPlace::toStore(const WindowMeasures& now) {
    if (now.fullScreen) return before_;
    // Until the window has been shown its measures are the start's doing,
    // and so is its height until it has its frame (a move then is the
    // player's: the frame's own arrival keeps the place in step, frameGiven).
    if (!now.visible) return kept_;
    if (now.frame.topLeft() != keptPlace_) {
        keptPlace_ = now.frame.topLeft();
        kept_.left = pixelsToTwips(now.frame.x(), now.dpi);
        kept_.top = pixelsToTwips(now.frame.y(), now.dpi);
    }
    if (!now.heightPending && now.frame.height() != keptOuterHeightPx_) {
        keptOuterHeightPx_ = now.frame.height();
        kept_.height = pixelsToTwips(now.frame.height(), now.dpi);
    }
    return kept_;
}

void WindowPlace::enterFullScreen(const WindowMeasures& now) {
    WindowMeasures before = now;
    before.fullScreen = false;
    before_ = toStore(before);
    beforeRect_ = QRect(now.visible ? now.frame.topLeft() : keptPlace_, now.size);
}

std::optional<QRect> WindowPlace::leaveFullScreen() const {
    if (!beforeRect_.size().isValid()) return std::nullopt;
    return beforeRect_;
}

}  // namespace zuneko::ui
