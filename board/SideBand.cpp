/*
 * Paints the side band: showCover() keeps an opaque fill and the words and shows or hides the
 * widget, and each paint fills it, draws the rules at top and bottom, then the bold title and the
 * hint below it.
 */
#include "SideBand.h"

#include <QPainter>

namespace zuneko::board {

SideBand::SideBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sideBand"));
    // Mouse events pass through to whatever lies under the band.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void SideBand::showCover(WellCover cover, const CoverText& words) {
    if (!besideWell(cover)) {
        hide();
        return;
    }
    // Beside the well nothing shows through: the fill is opaque.
    fill_ = qRgb(qRed(coverFill(cover)), qGreen(coverFill(cover)), qBlue(coverFill(cover)));
    words_ = words;
    show();
    update();
}

void SideBand::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), QColor(fill_));
    const QColor ruleColour(235, 225, 200);
    // A rule is an eighth of the pixel size, or of the line height for a font sized in points, and
    // at least 1 pixel: a 16-pixel font gives 2.
    const int rule = std::max(1, font().pixelSize() > 0 ? font().pixelSize() / 8 : fontMetrics().height() / 8);
    painter.fillRect(QRect(0, 0, width(), rule), ruleColour);
    painter.fillRect(QRect(0, height() - rule, width(), rule), ruleColour);

    const int margin = std::max(2, fontMetrics().height() / 3);
    QRect room = rect().adjusted(margin, margin + rule, -margin, -margin - rule);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    QRect used = painter.boundingRect(room, flags, words_.title);
    painter.drawText(room, flags, words_.title);
    // The hint starts one margin below where the wrapped title ended.
    room.setTop(used.bottom() + margin);
    painter.setFont(font());
    painter.setPen(QColor(240, 235, 215));
    // The hint's parts (keys and what they do) stand a line each.
    QString hint = words_.hint;
    hint.replace(QChar(0x3000), QLatin1Char('\n'));
    hint.replace(QStringLiteral("   "), QStringLiteral("\n"));
    painter.drawText(room, flags, hint);
}

}  // namespace zuneko::board
