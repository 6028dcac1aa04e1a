#include "GuideDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "BlockPictures.h"

namespace zuneko::ui {

namespace {

// How strongly the guide shows over the black well.
constexpr int kGuideAlpha = 150;

std::uint8_t balloonKindOf(std::uint8_t kind) { return kind > 4 ? static_cast<std::uint8_t>(kind - 4) : kind; }

// The balloon's own mark, outlined: red a band across, blue a band down,
// green a cross, yellow a spot.
QPainterPath markPath(std::uint8_t kind, QPointF c, double r) {
    QPainterPath path;
    const QRectF across(c.x() - r, c.y() - 0.3 * r, 2 * r, 0.6 * r);
    const QRectF down(c.x() - 0.3 * r, c.y() - r, 0.6 * r, 2 * r);
    switch (balloonKindOf(kind)) {
    case 1: path.addRect(across); break;
    case 2: path.addRect(down); break;
    case 3:  // the cross as its two strokes: its outline would ink half the cell
        path.moveTo(c.x() - r, c.y());
        path.lineTo(c.x() + r, c.y());
        path.moveTo(c.x(), c.y() - r);
        path.lineTo(c.x(), c.y() + r);
        break;
    default: path.addEllipse(c, 0.5 * r, 0.5 * r); break;
    }
    return path;
}

// The outline of one kind in a cell `cellPx` across, drawn once and kept:
// the guide is repainted at every move, and stroking its curves anew each
// time would cost many times the copy.
QImage spotPicture(std::uint8_t kind, double cellPx, double dpr) {
    struct Kept {
        double cellPx = 0, dpr = 0;
        QImage image;
    };
    static std::array<Kept, 9> kept;
    Kept& k = kept[kind <= 8 ? kind : 0];
    if (k.cellPx == cellPx && k.dpr == dpr && !k.image.isNull()) return k.image;
    const int side = std::max(1, static_cast<int>(std::ceil(cellPx * dpr)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = kindColour(balloonKindOf(kind)).lighter(130);
    colour.setAlpha(kGuideAlpha);
    const QRectF cell(0, 0, cellPx, cellPx);
    const double pen = std::max(1.0, cellPx / 14);
    painter.setPen(QPen(colour, pen, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(cell.adjusted(pen, pen, -pen, -pen));
    painter.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(markPath(kind, cell.center(), cellPx * 0.3));
    painter.end();
    k = {cellPx, dpr, image};
    return image;
}

void paintSpot(QPainter& painter, int index, std::uint8_t kind, double cellPx) {
    if (index < 0 || kind == 0) return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(guideCellRect(index, cellPx).topLeft(), spotPicture(kind, cellPx, dpr));
}

}  // namespace

GuideMarks guideMarksFor(const GameState& state) {
    const LandingSpots spots = landingGuide(state);
    if (spots.cell1 < 0 || spots.cell2 < 0) return {};
    GuideMarks marks;
    marks.spots = spots;
    marks.kind1 = state.board[state.pos1].kind;
    marks.kind2 = state.board[state.pos2].kind;
    // Where a block stands already, the guide would only cover its picture.
    if (spots.cell1 == state.pos1 || spots.cell1 == state.pos2) marks.spots.cell1 = -1;
    if (spots.cell2 == state.pos1 || spots.cell2 == state.pos2) marks.spots.cell2 = -1;
    return marks;
}

QRectF guideCellRect(int index, double cellPx) {
    return QRectF(columnOf(index) * cellPx, rowOf(index) * cellPx, cellPx, cellPx);
}

void paintGuide(QPainter& painter, const GuideMarks& marks, double cellPx) {
    if (marks.empty()) return;
    paintSpot(painter, marks.spots.cell1, marks.kind1, cellPx);
    paintSpot(painter, marks.spots.cell2, marks.kind2, cellPx);
}

}  // namespace zuneko::ui
