#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;

namespace zuneko::ui {

// A black picture surface drawn in board units (a cell is 20 x 20 units).
// Everything drawn on it, a single cell as much as a full redraw, goes into a
// backing image, and every repaint shows that image: after the window was
// covered the surface shows what was last drawn.
class BoardSurface : public QWidget {
    Q_OBJECT
public:
    explicit BoardSurface(QWidget* parent = nullptr);

    // Pixels per 20-unit cell; the backing image follows the widget's size.
    void setCellPixels(int px);
    int cellPixels() const { return cellPx_; }
    int deviceCellPixels() const { return deviceCellPx_; }  // the size pictures are drawn at

    void clear();
    // Copies an opaque cell-sized picture to the cell whose top-left corner
    // is (x, y) in units.
    void drawCell(int x, int y, const QImage& picture);
    // Paints the cell at (x, y) in one colour, exactly its square.
    void fillCell(int x, int y, const QColor& colour);

    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Whatever a surface shows over its backing image, never drawn into it;
    // `painter` is clipped to the region being repainted.
    virtual void paintOver(QPainter& /*painter*/) {}
    // The cell whose top-left corner is (x, y) in units, in device pixels.
    QRect cellRect(int x, int y) const;

private:
    void ensureImage();
    void showRect(const QRect& rect);

    QImage image_;
    int cellPx_ = 20;
    int deviceCellPx_ = 20;
    bool wholeDirty_ = false;  // a full repaint is already asked for

};

}  // namespace zuneko::ui
