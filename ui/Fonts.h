#pragma once

namespace zuneko::ui {

// The windows name the font "ＭＳ Ｐゴシック"; on Linux it is drawn with IPA P
// Gothic so that Japanese captions never show as boxes. Call before any window.
void installFontSubstitutes();

// Makes "ＭＳ Ｐゴシック", at the desktop's size, the font of every window's
// text, as on the Japanese desktop the game was made for. Call after
// installFontSubstitutes() and before any window.
void useJapaneseUiFont();

}  // namespace zuneko::ui
