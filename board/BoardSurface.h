#pragma once
#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <array>
#include <vector>

class QPainter;

namespace zuneko::board {

// A black picture surface drawn in board units (a cell is 20 x 20 units).
// It keeps what each cell shows, a picture or a plain colour, and no image
// of its own: a paint draws the cells of the region being repainted straight
// into the window, cell by cell, so that after the window was covered the
// surface shows what was last drawn. Every draw is one cell large at most,
// which the painter does on the GUI thread alone. A cell drawn as it already
// shows asks for no repaint: a redraw of the whole board repaints only the
// cells whose picture changed.
class BoardSurface : public QWidget {
    Q_OBJECT
public:
    // A surface of `cells` columns and rows.
    explicit BoardSurface(QWidget* parent = nullptr, QSize cells = QSize(10, 20));

    // Pixels per 20-unit cell.
    void setCellPixels(int px);
    int cellPixels() const { return cellPx_; }
    int deviceCellPixels() const { return deviceCellPx_; }  // the size pictures are drawn at

    void clear();
    // A redraw of every cell: between the two calls each cell that shows
    // something is drawn; at the end every cell not drawn meanwhile shows
    // black. Only the cells whose look changed are repainted.
    void beginRedraw();
    void endRedraw();
    // Shows an opaque cell-sized picture in the cell whose top-left corner
    // is (x, y) in units. The picture is shared, not copied.
    void drawCell(int x, int y, const QImage& picture);
    // Shows the cell at (x, y) in one colour, exactly its square.
    void fillCell(int x, int y, const QColor& colour);

    // The cells as a repaint shows them, without what lies over them, in
    // device pixels.
    QImage renderCells() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Whatever a surface shows over its cells, drawn after them in the part
    // `devicePart` (device pixels) of the region being repainted.
    virtual void paintOver(QPainter& /*painter*/, const QRect& /*devicePart*/) {}

    // The cell whose top-left corner is (x, y) in units, in device pixels.
    QRect cellRect(int x, int y) const { return squareAt(x / 20, y / 20); }
    QSize cells() const { return cells_; }
    double pixelRatio() const;
    // The device pixels of the surface, and their rectangle in the widget's own.
    QSize deviceSize() const;
    QRectF logicalRect(const QRect& deviceRect) const;
    // The cells, one square of `deviceCellPixels()` each, that `deviceRect` touches.
    template <typename Visit>
    void forEachCellIn(const QRect& deviceRect, Visit visit) const;
    // The parts of `deviceRect` past the last column and below the last row
    // of cells (either may be empty).
    std::array<QRect, 2> beyondCells(const QRect& deviceRect) const;
    // Asks for a repaint of the cell whose top-left corner is (x, y) in units.
    void showCell(int x, int y);
    // What the cell at (x, y) in units shows, as a picture of the cell's size
    // in device pixels (a plain colour filled in); null outside the cells.
    QImage cellPicture(int x, int y) const;

private:
    // What a cell shows: its picture, or the plain colour when it has none;
    // `key` is the cache key of the picture as it was given, before any fitting.
    struct Look {
        QImage picture;
        QRgb colour = 0xff000000;
        qint64 key = 0;
    };
    Look* lookAt(int x, int y);
    void markDrawn(const Look* look);
    QRect squareAt(int column, int row) const;  // device pixels
    void updateDeviceCell();
    void paintCells(QPainter& painter, const QRect& deviceRect) const;

    QSize cells_;
    std::vector<Look> looks_;
    int cellPx_ = 20;
    int deviceCellPx_ = 20;
    bool wholeDirty_ = false;  // a full repaint is already asked for
    bool redrawing_ = false;   // between beginRedraw() and endRedraw()
    std::vector<bool> drawn_;  // the cells drawn since beginRedraw()
};

template <typename Visit>
void BoardSurface::forEachCellIn(const QRect& deviceRect, Visit visit) const {
    if (deviceRect.isEmpty()) return;
    const int first = std::max(0, deviceRect.left() / deviceCellPx_);
    const int last = std::min(cells_.width() - 1, deviceRect.right() / deviceCellPx_);
    const int top = std::max(0, deviceRect.top() / deviceCellPx_);
    const int bottom = std::min(cells_.height() - 1, deviceRect.bottom() / deviceCellPx_);
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column) visit(column, row, squareAt(column, row));
}

}  // namespace zuneko::board
