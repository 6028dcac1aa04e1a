#include "GuideDrawing.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "BlockPictures.h"

namespace zuneko::board {

namespace {

// How strongly the guide shows over the black well.
constexpr int kGuideAlpha = 150;

std::uint8_t balloonKindOf(std::uint8_t kind) { return kind > 4 ? static_cast<std::uint8_t>(kind - 4) : kind; }

// How much of each pixel of a square picture the guide's strokes cover, from
// 0 to 1, worked out here pixel by pixel: the painter's antialiased and
// dashed strokes go through Qt's span fills, which share their work out to
// a pool of threads once a stroke spans a few dozen rows, while a picture
// this small is quicker done by hand. Strokes that cross keep the larger
// cover, so that a crossing is no darker than the stroke.
class Coverage {
public:
    explicit Coverage(int side) : side_(side), cover_(static_cast<std::size_t>(side) * side, 0.0f) {}
    int side() const { return side_; }
    float at(int x, int y) const { return cover_[static_cast<std::size_t>(y) * side_ + x]; }

    // An upright rectangle: each pixel covered by the share of it inside.
    void rect(double left, double top, double right, double bottom) {
        forPixels(left, top, right, bottom, [&](int x, int y) {
            const double across = std::min<double>(x + 1, right) - std::max<double>(x, left);
            const double down = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
            return across > 0 && down > 0 ? across * down : 0.0;
        });
    }
    // A ring of radius `radius` around (cx, cy), `width` wide.
    void ring(double cx, double cy, double radius, double width) {
        const double reach = radius + width / 2 + 1;
        forPixels(cx - reach, cy - reach, cx + reach, cy + reach, [&](int x, int y) {
            return sampled(x, y, [&](double px, double py) {
                return std::abs(std::hypot(px - cx, py - cy) - radius) <= width / 2;
            });
        });
    }
    // A round dot, as a round cap ends a stroke.
    void disc(double cx, double cy, double radius) {
        forPixels(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1, [&](int x, int y) {
            return sampled(x, y, [&](double px, double py) { return std::hypot(px - cx, py - cy) <= radius; });
        });
    }

private:
    // The share of pixel (x, y) inside a curved shape, from 8 x 8 points in it.
    template <class Inside>
    static double sampled(int x, int y, Inside inside) {
        constexpr int kSteps = 8;
        int in = 0;
        for (int i = 0; i < kSteps; ++i)
            for (int j = 0; j < kSteps; ++j) in += inside(x + (j + 0.5) / kSteps, y + (i + 0.5) / kSteps);
        return static_cast<double>(in) / (kSteps * kSteps);
    }

    template <class Share>
    void forPixels(double left, double top, double right, double bottom, Share share) {
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(side_ - 1, static_cast<int>(std::ceil(right)));
        const int y1 = std::min(side_ - 1, static_cast<int>(std::ceil(bottom)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float& c = cover_[static_cast<std::size_t>(y) * side_ + x];
                c = std::max(c, static_cast<float>(std::clamp(share(x, y), 0.0, 1.0)));
            }
    }

    int side_;
    std::vector<float> cover_;
};

// A stroke `pen` wide along the outline of the square inset by `inset` from
// the picture's edges, dashed as Qt's dash line is (a dash of four pen widths,
// a gap of two), the dashes running on round the corners.
void dashedOutline(Coverage& c, double inset, double pen) {
    const double lo = inset, hi = c.side() - inset;
    const double length = hi - lo;
    if (length <= 0) return;
    const double dash = 4 * pen, period = 6 * pen;
    // The four sides, each from its start along the way round.
    const struct { double x, y, dx, dy; } sides[] = {{lo, lo, 1, 0}, {hi, lo, 0, 1}, {hi, hi, -1, 0}, {lo, hi, 0, -1}};
    double walked = 0;
    for (const auto& s : sides) {
        for (double from = -std::fmod(walked, period); from < length; from += period) {
            const double a = std::max(0.0, from), b = std::min(length, from + dash);
            if (b <= a) continue;
            const double ax = s.x + s.dx * a, ay = s.y + s.dy * a, bx = s.x + s.dx * b, by = s.y + s.dy * b;
            c.rect(std::min(ax, bx) - (s.dx == 0 ? pen / 2 : 0), std::min(ay, by) - (s.dy == 0 ? pen / 2 : 0),
                   std::max(ax, bx) + (s.dx == 0 ? pen / 2 : 0), std::max(ay, by) + (s.dy == 0 ? pen / 2 : 0));
        }
        walked += length;
    }
}

// The outline of an upright rectangle, a stroke `pen` wide centred on its edges.
void rectOutline(Coverage& c, double left, double top, double right, double bottom, double pen) {
    const double h = pen / 2;
    c.rect(left - h, top - h, right + h, top + h);
    c.rect(left - h, bottom - h, right + h, bottom + h);
    c.rect(left - h, top - h, left + h, bottom + h);
    c.rect(right - h, top - h, right + h, bottom + h);
}

// The balloon's own mark, outlined: red a band across, blue a band down,
// green a cross, yellow a spot; centred on (cx, cy), `r` its half size.
void markOutline(Coverage& c, std::uint8_t kind, double cx, double cy, double r, double pen) {
    switch (balloonKindOf(kind)) {
    case 1: rectOutline(c, cx - r, cy - 0.3 * r, cx + r, cy + 0.3 * r, pen); break;
    case 2: rectOutline(c, cx - 0.3 * r, cy - r, cx + 0.3 * r, cy + r, pen); break;
    case 3:  // the cross as its two strokes, with round ends: its outline would ink half the cell
        c.rect(cx - r, cy - pen / 2, cx + r, cy + pen / 2);
        c.rect(cx - pen / 2, cy - r, cx + pen / 2, cy + r);
        for (const auto& [x, y] : {std::pair{cx - r, cy}, {cx + r, cy}, {cx, cy - r}, {cx, cy + r}})
            c.disc(x, y, pen / 2);
        break;
    default: c.ring(cx, cy, 0.5 * r, pen); break;
    }
}

// The outline of one kind in a cell `cellPx` across, drawn once and kept:
// the guide is repainted at every move, and working its strokes out anew each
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
    const double cell = cellPx * dpr;  // in the picture's own pixels from here on
    const double pen = std::max(1.0, cellPx / 14) * dpr;
    Coverage cover(side);
    dashedOutline(cover, pen, pen);
    markOutline(cover, kind, cell / 2, cell / 2, cell * 0.3, pen);

    QColor colour = kindColour(balloonKindOf(kind)).lighter(130);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int alpha = static_cast<int>(std::lround(kGuideAlpha * cover.at(x, y)));
            line[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    image.setDevicePixelRatio(dpr);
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

}  // namespace zuneko::board
