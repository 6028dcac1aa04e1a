#include "WellCover.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zuneko::board {

namespace {

// Pixel sizes below which a cover's text would no longer be read.
constexpr int kLeastTitlePx = 12;
constexpr int kLeastHintPx = 10;

struct CoverLook {
    QRgb fill;
    const char* title;
    const char* hint;  // nullptr: a single line
    double topRow = 0;
    double rows = 0;  // 0: the whole well, else a band of that many rows
};

CoverLook lookOf(WellCover cover) {
    switch (cover) {
    case WellCover::StartBand:
        return {kStartBandColour, QT_TRANSLATE_NOOP("zuneko::board::WellCover", "F2 でスタート"), nullptr,
                kStartBandTopRow, kStartBandRows};
    case WellCover::PauseCover:
        return {kPauseCoverColour, QT_TRANSLATE_NOOP("zuneko::board::WellCover", "一時停止中"),
                QT_TRANSLATE_NOOP("zuneko::board::WellCover", "F3 で再開")};
    case WellCover::GameOverBand:
        return {kGameOverBandColour, QT_TRANSLATE_NOOP("zuneko::board::WellCover", "ゲームオーバー"),
                QT_TRANSLATE_NOOP("zuneko::board::WellCover", "F2 で片付け"), kGameOverBandTopRow, kGameOverBandRows};
    case WellCover::DemoBand:
        return {kDemoBandColour, QT_TRANSLATE_NOOP("zuneko::board::WellCover", "デモ"),
                QT_TRANSLATE_NOOP("zuneko::board::WellCover", "何かキーを押すと終了")};
    case WellCover::ReplayBand: return {kReplayBandColour, "", ""};
    case WellCover::None: break;
    }
    return {0, nullptr, nullptr};
}

// The font for one line, at most `heightPx` tall and no wider than `widthPx`.
QFont lineFont(const QString& text, int heightPx, int widthPx, bool bold) {
    QFont font = QGuiApplication::font();
    font.setBold(bold);
    font.setPixelSize(std::max(1, heightPx));
    const int wide = QFontMetrics(font).horizontalAdvance(text);
    if (wide > widthPx && wide > 0) font.setPixelSize(std::max(1, heightPx * widthPx / wide));
    return font;
}

void drawLine(QPainter& painter, const QString& text, const QRect& box, int heightPx, bool bold, QColor colour) {
    painter.setFont(lineFont(text, heightPx, box.width() * 9 / 10, bold));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

WellCover wellCoverFor(play::Play play) {
    switch (play) {
    case play::Play::Idle: return WellCover::StartBand;
    case play::Play::Running: return WellCover::None;
    case play::Play::Paused: return WellCover::PauseCover;
    case play::Play::Over: return WellCover::GameOverBand;
    }
    return WellCover::None;
}

QRgb coverFill(WellCover cover) { return lookOf(cover).fill; }

CoverText coverWords(WellCover cover, const CoverText& given) {
    if (cover == WellCover::ReplayBand) return given;
    const CoverLook look = lookOf(cover);
    if (!look.title) return {};
    return {QCoreApplication::translate("zuneko::board::WellCover", look.title),
            look.hint ? QCoreApplication::translate("zuneko::board::WellCover", look.hint) : QString()};
}

CoverPicture drawCover(WellCover cover, QSize wellPx, int cellPx, const CoverText& text) {
    const CoverLook look = lookOf(cover);
    if (!look.title || wellPx.isEmpty() || besideWell(cover)) return {};
    cellPx = std::max(1, cellPx);

    const bool band = look.rows > 0;
    QRect area(QPoint(0, 0), wellPx);
    if (band) {
        area = QRect(0, static_cast<int>(std::lround(look.topRow * cellPx)), wellPx.width(),
                     static_cast<int>(std::lround(look.rows * cellPx)));
    }

    QImage image(area.size(), qAlpha(look.fill) == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(look.fill));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect local(QPoint(0, 0), area.size());
    // A band gets a light rule along both long edges, so it stands clear of
    // the blocks of any colour.
    if (band) {
        const int rule = std::max(1, cellPx / 10);
        painter.fillRect(QRect(0, 0, local.width(), rule), QColor(235, 225, 200));
        painter.fillRect(QRect(0, local.height() - rule, local.width(), rule), QColor(235, 225, 200));
    }
    // Text grows with the cells, but stays readable in the smallest window.
    const int titlePx = std::max(kLeastTitlePx, cellPx * 11 / 10);
    const int hintPx = std::max(kLeastHintPx, cellPx * 7 / 10);
    const CoverText words = coverWords(cover, text);
    const QString& title = words.title;
    const QString& hint = words.hint;
    if (hint.isEmpty()) {
        drawLine(painter, title, local, titlePx, true, Qt::white);
    } else {
        // The title just above the middle of the cover, the way on below it;
        // a narrow band is shared half and half.
        const int middle = local.height() / 2;
        const bool narrow = band && look.rows < 3.5;
        const int upperH = narrow ? middle : std::max(2 * cellPx, titlePx + 2);
        const QRect upper(0, middle - upperH, local.width(), upperH);
        const QRect lower(0, middle, local.width(),
                          narrow ? local.height() - middle : std::max(3 * cellPx / 2, hintPx + 2));
        drawLine(painter, title, upper, titlePx, true, Qt::white);
        drawLine(painter, hint, lower, hintPx, false, QColor(240, 235, 215));
    }
    painter.end();
    return {area.topLeft(), image};
}

}  // namespace zuneko::board
