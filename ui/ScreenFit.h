#pragma once
#include <QSize>

#include "Layout.h"

namespace zuneko::ui {

// The largest outer height, no more than the one asked in `in`, at which the
// laid-out window (frame included) fits into `available` pixels; the width
// follows the height, so both count. Never below the window's minimum, and
// the height asked when there is nothing to fit into.
double fittingOuterHeightTw(const LayoutInput& in, const QSize& available);

}  // namespace zuneko::ui
