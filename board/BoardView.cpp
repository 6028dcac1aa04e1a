/*
 * Passes each call of the core on: the count, clap and game-over calls go to their outlet when one
 * is set, and the five drawing calls go to the drawing only while the view is not held.
 */
#include "BoardView.h"

namespace zuneko::board {

void BoardView::showScore(std::int64_t value) {
    if (outlets_.showScore) outlets_.showScore(value);
}

void BoardView::showErased(std::int64_t value) {
    if (outlets_.showErased) outlets_.showErased(value);
}

void BoardView::drawPair() {
    if (!held_) drawing_.drawPair();
}

void BoardView::drawCell(int index) {
    if (!held_) drawing_.drawCell(index);
}

void BoardView::eraseCell(int index) {
    if (!held_) drawing_.eraseCell(index);
}

void BoardView::redrawAll() {
    if (!held_) drawing_.redrawAll();
}

void BoardView::drawBurst(int index) {
    if (!held_) drawing_.drawBurst(index);
}

void BoardView::endgame() {
    if (outlets_.endgame) outlets_.endgame();
}

void BoardView::clap() {
    if (outlets_.clap) outlets_.clap();
}

}  // namespace zuneko::board
