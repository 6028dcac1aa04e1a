#pragma once
#include "BoardSurface.h"
#include "GuideDrawing.h"
#include "WellCover.h"

namespace zuneko::ui {

// The well e1: a board surface that shows the cover of the state of play
// over the blocks. The cover lives apart from the backing image, so the
// board underneath stays as drawn and comes back whole when the cover goes.
class WellSurface : public BoardSurface {
    Q_OBJECT
public:
    explicit WellSurface(QWidget* parent = nullptr) : BoardSurface(parent) {}

    void setCover(WellCover cover);
    WellCover cover() const { return cover_; }
    // The landing guide, shown under the cover; none when `marks` is empty.
    void setGuide(const GuideMarks& marks);
    const GuideMarks& guide() const { return guide_; }

protected:
    void paintOver(QPainter& painter) override;

private:
    void updateGuideCells(const GuideMarks& marks);

    WellCover cover_ = WellCover::None;
    GuideMarks guide_;
    // The cover's picture as last drawn, and for what: it is drawn again
    // when the cover, the surface's size or its cell size has changed.
    CoverPicture picture_;
    WellCover pictureCover_ = WellCover::None;
    QSize pictureSize_;
    int pictureCellPx_ = 0;
};

}  // namespace zuneko::ui
