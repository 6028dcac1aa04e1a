#pragma once
#include <QFont>

namespace zuneko::dialogs {

// The font that the dialogs' larger texts are set in. The family is the
// Japanese desktop's proportional Gothic; installFontSubstitutes() maps it to
// a font that Linux has.
inline QFont dialogFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(14.25);
    return font;
}

}  // namespace zuneko::dialogs
