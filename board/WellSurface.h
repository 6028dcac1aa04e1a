#pragma once
#include <QTimer>

#include "BoardSurface.h"
#include "BurstFlashes.h"
#include "GuideDrawing.h"
#include "SideBand.h"
#include "WellCover.h"

namespace zuneko::board {

// The well e1: a board surface that shows the bursts of the moment and the
// cover of the state of play over the blocks. Both live apart from the
// cells, so the board underneath stays as drawn, settles on while a burst
// shows, and comes back whole when the cover goes.
class WellSurface : public BoardSurface {
    Q_OBJECT
public:
    explicit WellSurface(QWidget* parent = nullptr);

    void setCover(WellCover cover, const CoverText& text = {});
    // Where a cover beside the well shows (none: it does not show).
    void setSideBand(SideBand* band) { side_ = band; }
    WellCover cover() const { return cover_; }
    const CoverText& coverText() const { return coverText_; }
    // The landing guide, shown under the cover; none when `marks` is empty.
    void setGuide(const GuideMarks& marks);
    const GuideMarks& guide() const { return guide_; }

    // A burst over the cell at (x, y) in units for kBurstShownMs, lightening
    // whatever the cell shows meanwhile.
    void flashBurst(int x, int y, const QImage& picture);
    int burstsShown() const { return static_cast<int>(bursts_.shown().size()); }

protected:
    void paintOver(QPainter& painter, const QRect& devicePart) override;

private:
    void endBursts();
    void paintBursts(QPainter& painter, const QRect& devicePart);
    void paintCover(QPainter& painter, const QRect& devicePart);
    void updateGuideCells(const GuideMarks& marks);

    BurstFlashes bursts_;
    QTimer burstEnd_;

    SideBand* side_ = nullptr;
    WellCover cover_ = WellCover::None;
    CoverText coverText_;
    GuideMarks guide_;
    // The cover's picture as last drawn, and for what: it is drawn again
    // when the cover, the surface's size or its cell size has changed.
    CoverPicture picture_;
    WellCover pictureCover_ = WellCover::None;
    QSize pictureSize_;
    int pictureCellPx_ = 0;
};

}  // namespace zuneko::board
