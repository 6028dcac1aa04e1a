#pragma once
#include <cmath>

namespace zuneko::dialogs {

// Window measures are kept in twips (1440 to the inch) as the settings file
// stores them; the screen's logical DPI turns them into pixels.
inline int twipsToPixels(double twips, double logicalDpi) {
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}
inline int pixelsToTwips(double pixels, double logicalDpi) {
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpi));
}

}  // namespace zuneko::dialogs
