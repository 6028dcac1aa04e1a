/*
 * moveBesideWell reads the well's place on screen, the main frame and the screen's free area from
 * the widgets; placeBesideWell tries three frame-sized candidates in order and keeps the first one
 * that lies wholly on the screen.
 */
#include "BesideWell.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "TwipsPlacement.h"
#include "WellCover.h"

namespace zuneko::ui {

namespace {
constexpr double kRowsKeptInView = board::kGameOverBandTopRow + board::kGameOverBandRows;  // rows 0 to 11
}

QRect placeBesideWell(QSize window, QSize frameExtra, const QRect& wellOnScreen, int cellPx, const QRect& mainFrame,
                      const QRect& screenArea) {
    const QSize outer = window + frameExtra;
    // For example, a well top of 100 with 20 px cells gives a kept bottom of 340, the first pixel
    // the dialog may cover.
    const int keptBottom = wellOnScreen.top() + static_cast<int>(kRowsKeptInView * cellPx);
    QRect below(QPoint(0, keptBottom), outer);
    below.moveLeft(wellOnScreen.center().x() - outer.width() / 2);
    QRect right(QPoint(mainFrame.right() + 1, wellOnScreen.top()), outer);
    QRect left(QPoint(mainFrame.left() - outer.width(), wellOnScreen.top()), outer);
    // Below the band it may move sideways to stay on the screen; beside the
    // window it would move over the well.
    below.moveLeft(dialogs::keptWithin(below, screenArea).x());
    for (const QRect& place : {below, right, left})
        if (screenArea.contains(place)) return place;
    // Nothing fits, so now both coordinates of the corner keptWithin gives are taken, not only x.
    below.moveTopLeft(dialogs::keptWithin(below, screenArea));
    return below;
}

void moveBesideWell(QWidget& dialog, const QWidget& well, int cellPx) {
    const QWidget* main = well.window();
    const QRect frame = main->frameGeometry();
    const QRect inner = main->geometry();
    // For example, a frame of 816 x 640 around an 800 x 600 window gives 16 x 40.
    const QSize frameExtra(frame.width() - inner.width(), frame.height() - inner.height());
    const QRect wellOnScreen(well.mapToGlobal(QPoint(0, 0)), well.size());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = main->screen();
    // With no screen found, a 32768-pixel square from the frame's top-left corner serves as the
    // area.
    const QRect area = screen ? screen->availableGeometry() : QRect(frame.topLeft(), QSize(1 << 15, 1 << 15));
    dialog.move(placeBesideWell(dialog.size(), frameExtra, wellOnScreen, cellPx, frame, area).topLeft());
}

}  // namespace zuneko::ui
