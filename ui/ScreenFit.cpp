#include "ScreenFit.h"

#include <cmath>

namespace zuneko::ui {

namespace {

bool fits(LayoutInput in, double outerHeightTw, const QSize& available) {
    in.outerHeightTw = outerHeightTw;
    const WindowLayout layout = computeLayout(in);
    return layout.windowSize.width() + in.frameExtraWidth <= available.width() &&
           layout.windowSize.height() + in.frameExtraHeight <= available.height();
}

}  // namespace

double fittingOuterHeightTw(const LayoutInput& in, const QSize& available) {
    if (available.isEmpty() || in.outerHeightTw <= kMinOuterHeightTw || fits(in, in.outerHeightTw, available))
        return in.outerHeightTw;
    // The laid-out size grows with the height: halve the range between a
    // height that fits and one that does not, in whole twips.
    double fitting = kMinOuterHeightTw;
    if (!fits(in, fitting, available)) return fitting;
    double tooTall = std::floor(in.outerHeightTw);
    while (tooTall - fitting > 1) {
        const double middle = std::floor((fitting + tooTall) / 2);
        (fits(in, middle, available) ? fitting : tooTall) = middle;
    }
    return fitting;
}

}  // namespace zuneko::ui
