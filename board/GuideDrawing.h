#pragma once
#include <QRectF>
#include <cstdint>

#include "GameState.h"
#include "LandingGuide.h"

class QPainter;

namespace zuneko::board {

// What the landing guide shows: the two resting cells of the falling pair
// and the kind of the block that would rest in each. A spot where its block
// already stands is left out: there is nothing to show there.
struct GuideMarks {
    LandingSpots spots;
    std::uint8_t kind1 = 0;
    std::uint8_t kind2 = 0;
    bool empty() const { return spots.cell1 < 0 && spots.cell2 < 0; }
    friend bool operator==(const GuideMarks&, const GuideMarks&) = default;
};

GuideMarks guideMarksFor(const GameState& state);

// Cell `index` of the well in the surface's own pixels, `cellPx` across.
QRectF guideCellRect(int index, double cellPx);

// The guide over the well: a faint outline of each resting cell and, in it,
// the outline of the kind's mark (1 a band across, 2 a band down, 3 a cross,
// 4 a spot; a dart wears its balloon's mark), in the kind's colour. Never a block
// picture, so that a guide is never taken for a block.
void paintGuide(QPainter& painter, const GuideMarks& marks, double cellPx);

}  // namespace zuneko::board
