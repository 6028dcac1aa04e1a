#pragma once

namespace zuneko::ui {

// The windows name the font "ＭＳ Ｐゴシック"; on Linux it is drawn with IPA P
// Gothic so that Japanese captions never show as boxes. Call before any window.
void installFontSubstitutes();

}  // namespace zuneko::ui
