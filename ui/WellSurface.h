#pragma once
#include "BoardSurface.h"
#include "WellCover.h"

namespace zuneko::ui {

// The well e1: a board surface that shows the cover of the state of play
// over the blocks. The cover lives apart from the cells, so the board
// underneath stays as drawn and comes back whole when the cover goes.
class WellSurface : public BoardSurface {
    Q_OBJECT
public:
    explicit WellSurface(QWidget* parent = nullptr) : BoardSurface(parent, QSize(10, 20)) {}

    void setCover(WellCover cover);
    WellCover cover() const { return cover_; }

protected:
    void paintOver(QPainter& painter, const QRect& devicePart) override;

private:
    WellCover cover_ = WellCover::None;
    // The cover's picture as last drawn, and for what: it is drawn again
    // when the cover, the surface's size or its cell size has changed.
    CoverPicture picture_;
    WellCover pictureCover_ = WellCover::None;
    QSize pictureSize_;
    int pictureCellPx_ = 0;
};

}  // namespace zuneko::ui
