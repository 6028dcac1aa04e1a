#include "Layout.h"

#include <algorithm>

#include "Twips.h"

namespace zuneko::ui {

WindowLayout computeLayout(const LayoutInput& in) {
    WindowLayout out;
    const double dpi = in.logicalDpi > 0 ? in.logicalDpi : 96;
    auto px = [dpi](double twips) { return twipsToPixels(twips, dpi); };

    out.outerHeightTw = std::max(in.outerHeightTw, kMinOuterHeightTw);
    out.outerWidthTw = out.outerHeightTw / 2 + kWidthOverHalfHeightTw;

    const int outerW = px(out.outerWidthTw);
    const int outerH = px(out.outerHeightTw);
    out.windowSize = QSize(std::max(1, outerW - in.frameExtraWidth), std::max(1, outerH - in.frameExtraHeight));

    const int clientH = std::max(1, out.windowSize.height() - in.menuBarHeight);
    out.cellPx = std::max(1, clientH / 20);
    out.e1 = QRect(0, 0, 10 * out.cellPx, clientH);

    // e2 stands W - 1575 twips from the outer left edge; the client area
    // begins after the left part of the frame.
    const int frameLeft = in.frameExtraWidth / 2;
    // Where frame and menu bar take less than the classic 690 twips the well
    // is wider; the right-hand column then keeps its classic 170-twip gap to it.
    const int e2Left = std::max(px(out.outerWidthTw - kPreviewFromRightTw) - frameLeft, out.e1.right() + 1 + px(170));
    out.e2 = QRect(e2Left, px(kPreviewTopTw), 2 * out.cellPx, out.cellPx);

    out.label1 = QRect(e2Left + px(840), px(240), px(615), px(255));
    const int labelsLeft = e2Left - px(120);
    out.label2 = QRect(labelsLeft, px(1200), px(1575), px(255));
    out.label3 = QRect(labelsLeft, px(2160), px(1575), px(255));
    out.label4 = QRect(labelsLeft, px(840), px(735), px(255));
    out.label5 = QRect(labelsLeft, px(1800), px(735), px(255));
    return out;
}

}  // namespace zuneko::ui
