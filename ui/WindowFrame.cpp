#include "WindowFrame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "BlockPictures.h"
#include "PreviewSurface.h"
#include "ScreenFit.h"
#include "SidePanel.h"
#include "Twips.h"
#include "TwipsPlacement.h"
#include "WellSurface.h"

namespace zuneko::ui {

namespace {

// How long after the last move of the window its place is written: a drag
// writes once, at its end, and a lost display loses less than a second.
constexpr int kPlaceSavedAfterMs = 300;

// How long after leaving full screen the window keeps to its size from before,
// whatever size the compositor hands it.
constexpr int kLeavingFullScreenMs = 1000;

// The screens as the window system has them, the main one first.
Screens currentScreens() {
    Screens screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) screens.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens.push_back({screen->geometry(), screen->availableGeometry()});
    return screens;
}

}  // namespace

WindowFrame::WindowFrame(QMainWindow& window, Parts parts, std::function<bool()> fullScreenWanted,
                         std::function<void()> writeSettings, std::function<void()> redraw)
    : window_(window),
      parts_(parts),
      fullScreenWanted_(std::move(fullScreenWanted)),
      writeSettings_(std::move(writeSettings)),
      redraw_(std::move(redraw)) {
    placeSave_.setSingleShot(true);
    placeSave_.setInterval(kPlaceSavedAfterMs);
    connect(&placeSave_, &QTimer::timeout, this, [this] { writeSettings_(); });
}

void WindowFrame::placeAsCreated() {
    const double dpi = window_.logicalDpiY();
    window_.move(WindowPlace::createdPlace(dpi));
    window_.resize(computeLayout(withTextMeasures({static_cast<double>(storage::kCreatedWindow.height), dpi, 0, 0,
                                                   window_.menuBar()->sizeHint().height()}))
                       .windowSize);
}

// A height that does not fit becomes the largest that does, and a window off
// every screen comes back to the default place.
void WindowFrame::placeAsStored(const storage::SettingsValues& stored) {
    const StartPlace start = place_.start({stored.height, stored.left, stored.top}, window_.logicalDpiY(),
                                          window_.menuBar()->sizeHint().height(), currentScreens());
    if (start.offScreen)
        std::fprintf(stderr, "zuneko: the stored window place (%d, %d) is off the screen; using the default place\n",
                     stored.left, stored.top);
    if (start.shrunk)
        std::fprintf(stderr,
                     "zuneko: the stored window height %d does not fit the screen; using the largest that does\n",
                     stored.height);
    if (start.movedOnto)
        std::fprintf(stderr,
                     "zuneko: the window at the stored place (%d, %d) is not wholly on the screen; moved onto it\n",
                     stored.left, stored.top);
    window_.move(start.place);
    window_.resize(start.layout.windowSize);
    pendingOuterHeightTw_ = start.layout.outerHeightTw;
    settingsApplied_ = true;
}

void WindowFrame::shown() {
    layOut();
    QTimer::singleShot(1000, this, [this] { pendingOuterHeightTw_ = 0; });
}

void WindowFrame::resized() {
    if (leavingFullScreen_ && !window_.isFullScreen()) restoreBeforeFullScreen();
    layOut();
}

void WindowFrame::moved() {
    // The frame has come: lay out again to meet the stored outer height.
    if (pendingOuterHeightTw_ > 0 && window_.frameGeometry().height() != window_.geometry().height()) layOut();
    // A move alone runs no layout; its place is written once the window rests.
    if (settingsApplied_ && window_.isVisible()) placeSave_.start();
}

void WindowFrame::layOut() {
    if (!settingsApplied_ || layingOut_ || window_.isMinimized()) return;
    layingOut_ = true;
    const double dpi = window_.logicalDpiY();
    const QRect frame = window_.frameGeometry();
    const QRect inner = window_.geometry();
    LayoutInput in;
    bool keepHeightOfLayout = false;  // the layout is made from the stored height
    in.logicalDpi = dpi;
    in.frameExtraWidth = frame.width() - inner.width();
    in.frameExtraHeight = frame.height() - inner.height();
    in.menuBarHeight =
        window_.menuBar()->isVisible() ? window_.menuBar()->height() : window_.menuBar()->sizeHint().height();
    in.fullScreen = fullScreenWanted_();
    if (fullScreenWanted_()) {
        // Where no window manager makes the window fill the screen, it does so
        // itself. A Wayland compositor always does, in its own time: a size
        // asked meanwhile would fight its configure.
        if (window_.screen() && window_.geometry() != window_.screen()->geometry() &&
            !QGuiApplication::platformName().startsWith(u"wayland"))
            window_.setGeometry(window_.screen()->geometry());
        // The well and the preview grow as a resize to the screen's height
        // would make them; the window keeps the screen's size.
        in.frameExtraWidth = 0;
        in.frameExtraHeight = 0;
        in.outerHeightTw = pixelsToTwips(window_.height(), dpi);
    } else if (pendingOuterHeightTw_ > 0 && window_.isVisible()) {
        // Just shown: the stored height is the outer height, frame included.
        // A window manager adds its frame a moment after the window appears;
        // until then the stored height holds, so the window does not grow by
        // a frame at every start.
        in.outerHeightTw = pendingOuterHeightTw_;
        if (in.frameExtraHeight > 0) pendingOuterHeightTw_ = 0;
        keepHeightOfLayout = true;
    } else if (leavingFullScreen_) {
        // Full screen just left: the window as it was before, whatever size
        // the compositor still reports.
        in.outerHeightTw = place_.toStore(measures()).height;
    } else {
        in.outerHeightTw = pixelsToTwips(frame.height(), dpi);
    }
    WindowLayout layout = computeLayout(withTextMeasures(in));

    window_.setMinimumHeight(std::max(1, twipsToPixels(kMinOuterHeightTw, dpi) - in.frameExtraHeight));
    if (fullScreenWanted_())
        layout = centredAcross(layout, window_.width());
    else if (window_.size() != layout.windowSize)
        window_.resize(layout.windowSize);
    if (keepHeightOfLayout) {
        // Still the window as the start placed it, whatever the window
        // manager's frame did to its measures: the settings keep theirs.
        place_.frameGiven(layout.windowSize.height() + in.frameExtraHeight, window_.frameGeometry().topLeft());
    }

    parts_.e1.setGeometry(layout.e1);
    parts_.e1.setCellPixels(layout.cellPx);
    parts_.e2.setGeometry(layout.e2);
    parts_.e2.setCellPixels(layout.cellPx);
    parts_.pictures.setCellSize(parts_.e1.deviceCellPixels());
    parts_.panel.layOut(layout);
    // Below the count, two steps as far from it as the count is from its caption.
    parts_.level.setGeometry(layout.label3.translated(0, 2 * (layout.label3.top() - layout.label5.top())));

    writeSettings_();
    redraw_();
    layingOut_ = false;
}

StoredPlace WindowFrame::toStore() { return place_.toStore(measures()); }

WindowMeasures WindowFrame::measures() const {
    return {window_.isVisible(),       window_.frameGeometry(), window_.size(),
            pendingOuterHeightTw_ > 0, storesPlaceFromBefore(), static_cast<double>(window_.logicalDpiY())};
}

LayoutInput WindowFrame::withTextMeasures(LayoutInput in) const {
    // A line's room, as the label draws it, with a pixel to spare each side.
    const auto wide = [](const QLabel* label, const QString& text) {
        return label->fontMetrics().size(Qt::TextSingleLine, text).width() + 2 * label->frameWidth() + 2;
    };
    // The panel's labels, by name.
    const auto named = [this](const char* name) { return window_.findChild<QLabel*>(QString::fromLatin1(name)); };
    const QLabel *next = named("Label1"), *score = named("Label2"), *scoreCaption = named("Label4"),
                 *erasedCaption = named("Label5"), *practice = named("LabelPractice");
    if (!next || !score || !scoreCaption || !erasedCaption || !practice) return in;
    in.textHeight = score->fontMetrics().height() + 2 * score->frameWidth() + 2;
    in.captionWidth = std::max(wide(scoreCaption, scoreCaption->text()), wide(erasedCaption, erasedCaption->text()));
    int widest = std::max(wide(score, QStringLiteral("0000000")), wide(practice, practice->text()));
    widest = std::max(widest, wide(&parts_.level, parts_.level.text()));
    in.counterWidth = widest;
    in.nextWidth = wide(next, next->text());
    in.menuBarWidth = window_.menuBar()->sizeHint().width();
    return in;
}

void WindowFrame::setFullScreen(bool on) {
    if (on) {
        if (!leavingFullScreen_) {
            WindowMeasures before = measures();
            before.fullScreen = false;
            place_.enterFullScreen(before);
        }
        leavingFullScreen_ = false;
        window_.showFullScreen();
    } else {
        // A compositor (Wayland's) leaves full screen later, and may hand the
        // window its full-screen size after the resize asked here: for a
        // moment every size it gives goes back to the one from before, and
        // the settings keep the place and height from before.
        leavingFullScreen_ = true;
        window_.showNormal();
        restoreBeforeFullScreen();
        QTimer::singleShot(kLeavingFullScreenMs, this, [this] {
            if (!leavingFullScreen_) return;  // full screen again meanwhile
            leavingFullScreen_ = false;
            keepPlaceAsRestored();
        });
    }
    layOut();
}

void WindowFrame::restoreBeforeFullScreen() {
    const auto before = place_.leaveFullScreen();
    if (!before || !before->size().isValid()) return;
    if (window_.size() != before->size()) window_.resize(before->size());
    if (window_.frameGeometry().topLeft() != before->topLeft()) window_.move(before->topLeft());
}

// The window stands where leaving full screen put it: that is no move of the
// player's, and the settings keep the place and height from before.
void WindowFrame::keepPlaceAsRestored() {
    place_.frameGiven(window_.frameGeometry().height(), window_.frameGeometry().topLeft());
}

bool WindowFrame::storesPlaceFromBefore() const {
    return fullScreenWanted_() || window_.isFullScreen() || leavingFullScreen_;
}

}  // namespace zuneko::ui
