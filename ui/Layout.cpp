#include "Layout.h"

#include <algorithm>
#include <cmath>

#include "Twips.h"

namespace zuneko::ui {

WindowLayout computeLayout(const LayoutInput& in) {
    WindowLayout out;
    const double dpi = in.logicalDpi > 0 ? in.logicalDpi : 96;
    auto px = [dpi](double twips) { return twipsToPixels(twips, dpi); };

    out.outerHeightTw = std::max(in.outerHeightTw, kMinOuterHeightTw);
    const int outerH = px(out.outerHeightTw);
    const int clientH = std::max(1, outerH - in.frameExtraHeight - in.menuBarHeight);
    out.cellPx = std::max(1, clientH / 20);
    if (in.fullScreen) {
        // The first window's cells: its client height (the outer height less
        // the 690 twips of frame, caption and menu bar) in twenty rows.
        const double createdCellPx = (kCreatedOuterHeightTw - 690) / 20 * dpi / 1440;
        out.panelScale = std::max(1.0, out.cellPx / createdCellPx);
    }
    const double scale = out.panelScale;
    // The column's measures, grown with the cells in full screen.
    auto col = [&px, scale](double twips) { return px(twips * scale); };
    // The well is exactly twenty cells deep, so the blocks stand on its
    // floor; what the whole cells leave below it shows the window's colour.
    out.e1 = QRect(0, 0, 10 * out.cellPx, 20 * out.cellPx);

    // The right-hand column keeps its place beside the well: the outer width
    // is the well's width and 1745 twips (H / 2 + 1400 where frame, caption
    // and menu bar take 690 twips of the height). A preview too wide for the
    // column (in a very tall window) widens it, so that it stays inside the
    // window, as far from its edge as the counters.
    const int previewW = 2 * out.cellPx;
    int columnExtra = std::max(0, previewW - col(kCountersWidthTw - kCounterInsetTw));
    columnExtra = std::max(columnExtra, std::max(in.captionWidth, in.counterWidth) - col(kCountersWidthTw));
    const int narrowest = out.e1.width() + in.frameExtraWidth + col(kColumnBesideWellTw);
    columnExtra = std::max(columnExtra, in.menuBarWidth + in.frameExtraWidth - narrowest);
    const int outerW = narrowest + columnExtra;
    out.outerWidthTw = pixelsToTwips(outerW, dpi);
    out.windowSize = QSize(std::max(1, outerW - in.frameExtraWidth), std::max(1, outerH - in.frameExtraHeight));

    // e2 stands 1575 twips left of the outer right edge; the client area
    // begins after the left part of the frame.
    const int frameLeft = in.frameExtraWidth / 2;
    const int e2Left = outerW - col(kPreviewFromRightTw) - frameLeft - columnExtra;
    out.e2 = QRect(e2Left, col(kPreviewTopTw), previewW, out.cellPx);
    // A row of the panel's text: 255 twips, or a line of the desktop's font.
    const int rowH = std::max(col(255), in.textHeight);
    const double rowGrowth = static_cast<double>(rowH) / std::max(1, col(255));
    const int nextW = std::max(col(615), in.nextWidth);
    out.label1 = QRect(e2Left + col(840) + col(615) - nextW, col(kPreviewTopTw), nextW, rowH);
    const int gap = std::max(2, col(60));
    if (out.e2.right() + gap >= out.label1.left()) {
        // The preview has grown into "NEXT": the caption goes above it.
        out.label1.moveLeft(e2Left);
        out.e2.moveTop(out.label1.bottom() + 1 + gap);
    }

    const int labelsLeft = e2Left - col(kCounterInsetTw);
    // The rows keep their spacing in rows of text: a taller line spreads them.
    const auto rowTop = [&](double tw) {
        return col(kPreviewTopTw) + static_cast<int>(std::lround((col(tw) - col(kPreviewTopTw)) * rowGrowth));
    };
    const int captionW = std::max(col(735), in.captionWidth);
    out.label4 = QRect(labelsLeft, rowTop(840), captionW, rowH);
    out.label2 = QRect(labelsLeft, rowTop(1200), col(kCountersWidthTw) + columnExtra, rowH);
    out.label5 = QRect(labelsLeft, rowTop(1800), captionW, rowH);
    out.label3 = QRect(labelsLeft, rowTop(2160), col(kCountersWidthTw) + columnExtra, rowH);
    // Captions and counters keep their places and spacing below the preview,
    // moved down together when the preview reaches them.
    const int down = std::max(0, out.e2.bottom() + 1 + gap - out.label4.top());
    for (QRect* label : {&out.label4, &out.label2, &out.label5, &out.label3}) label->translate(0, down);
    out.gain = QRect(QPoint(out.label4.right() + 1, out.label4.top()), QPoint(out.label2.right(), out.label4.bottom()));
    out.practice = out.label3.translated(0, out.label3.top() - out.label5.top());
    const int bandTop = out.practice.bottom() + 1 + 2 * gap;
    out.sideBand = QRect(QPoint(labelsLeft, bandTop),
                         QPoint(out.label2.right(), std::max(bandTop + out.cellPx, out.e1.bottom() - 2 * gap)));
    return out;
}

WindowLayout centredAcross(const WindowLayout& layout, int clientWidth) {
    const int dx = std::max(0, (clientWidth - layout.windowSize.width()) / 2);
    WindowLayout moved = layout;
    for (QRect* rect : {&moved.e1, &moved.e2, &moved.label1, &moved.label2, &moved.label3, &moved.label4, &moved.label5,
                        &moved.gain, &moved.practice, &moved.sideBand})
        rect->translate(dx, 0);
    return moved;
}

}  // namespace zuneko::ui
