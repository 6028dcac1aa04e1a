#pragma once
#include "BoardSurface.h"

namespace zuneko::board {

// The preview e2: a board surface that the pause covers, in the pause
// cover's colour, as it covers the well: a stopped clock gives no time to
// plan with the next pair either. The preview underneath stays as drawn.
class PreviewSurface : public BoardSurface {
    Q_OBJECT
public:
    explicit PreviewSurface(QWidget* parent = nullptr) : BoardSurface(parent, QSize(2, 1)) {}

    void setCovered(bool covered);

protected:
    void paintOver(QPainter& painter, const QRect& devicePart) override;

private:
    bool covered_ = false;
};

}  // namespace zuneko::board
