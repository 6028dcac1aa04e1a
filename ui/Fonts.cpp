#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace zuneko::ui {

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
}

}  // namespace zuneko::ui
