#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace zuneko::ui {

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
}

// One font for every text: the Japanese captions and the Latin letters and
// digits beside them come from the same file, and bold is that font made
// bolder, so no second font is opened for a few letters. The font's own
// hinting is asked for: the light hinting of the desktop's default goes
// through FreeType's auto-hinter, which first reads a hundred reference
// glyphs from all over the Japanese font's 6 MB and keeps them in memory.
void useJapaneseUiFont() {
    QFont ui = QApplication::font();
    ui.setFamilies({QStringLiteral("ＭＳ Ｐゴシック")});
    ui.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(ui);
}

}  // namespace zuneko::ui
