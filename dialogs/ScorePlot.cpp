#include "ScorePlot.h"

#include <QDateTime>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace zuneko::dialogs {

ScorePlot::ScorePlot(history::HistoryReader& reader, QWidget* parent) : QWidget(parent), reader_(reader) {
    setObjectName(QStringLiteral("plot"));
    setMinimumSize(360, 150);
    measure();
}

void ScorePlot::measure() {
    const QFontMetrics metrics(font());
    textHeight_ = metrics.height();
    digitWidth_ = metrics.horizontalAdvance(QLatin1Char('0'));
}

void ScorePlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) measure();
    QWidget::changeEvent(event);
}

void ScorePlot::showLevel(int level, std::int64_t tenthPlace) {
    level_ = level;
    tenthPlace_ = tenthPlace;
    askedColumns_ = 0;  // asked for when drawn, at the width it is drawn at
    update();
}

// Asked again only when the plot's width has changed by more than a few
// digits' room: the score axis's labels move it a little once the scores are
// known, and the marks are spread over the width drawn anyway.
void ScorePlot::askFor(int columns) {
    columns = std::max(1, columns);
    if (askedColumns_ > 0 && std::abs(columns - askedColumns_) <= 8 * digitWidth_) return;
    askedColumns_ = columns;
    plot_ = reader_.plot(level_, columns);
    top_ = std::max<std::int64_t>({1, tenthPlace_, plot_.highest});
}

QRect ScorePlot::plotArea() const {
    const int digits =
        static_cast<int>(QString::number(std::max<std::int64_t>({1, tenthPlace_, plot_.highest})).size());
    const int left = digits * digitWidth_ + 8;
    return rect().adjusted(left, textHeight_ / 2 + 2, -8, -textHeight_ - 6);
}

int ScorePlot::yOf(std::int64_t score) const {
    const QRect area = plotArea();
    return area.bottom() -
           static_cast<int>(static_cast<double>(score) / static_cast<double>(top_) * area.height() + 0.5);
}

int ScorePlot::tenthPlaceY() {
    askFor(plotArea().width());
    return plot_.games == 0 ? -1 : yOf(tenthPlace_);
}

const history::HistoryReader::Plot& ScorePlot::points() {
    askFor(plotArea().width());
    return plot_;
}

// Games of one day show their times; games of several days, the dates.
QString ScorePlot::firstLabel() const {
    const QDateTime first = QDateTime::fromSecsSinceEpoch(plot_.firstStart);
    const QDateTime last = QDateTime::fromSecsSinceEpoch(plot_.lastStart);
    return first.date() == last.date() ? first.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                       : first.toString(QStringLiteral("yyyy-MM-dd"));
}

QString ScorePlot::lastLabel() const {
    const QDateTime first = QDateTime::fromSecsSinceEpoch(plot_.firstStart);
    const QDateTime last = QDateTime::fromSecsSinceEpoch(plot_.lastStart);
    return first.date() == last.date() ? last.toString(QStringLiteral("HH:mm"))
                                       : last.toString(QStringLiteral("yyyy-MM-dd"));
}

void ScorePlot::paintEvent(QPaintEvent*) {
    askFor(plotArea().width());
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRect area = plotArea();
    const int h = textHeight_;
    p.setPen(palette().text().color());
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawText(QRect(0, area.top() - h / 2, area.left() - 4, h), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(top_));
    p.drawText(QRect(0, area.bottom() - h / 2, area.left() - 4, h), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
    if (plot_.games == 0) {
        p.drawText(area, Qt::AlignCenter, tr("このレベルの記録はまだありません"));
        return;
    }
    p.drawText(QRect(area.left(), area.bottom() + 3, area.width() / 2, h), Qt::AlignLeft, firstLabel());
    p.drawText(QRect(area.center().x(), area.bottom() + 3, area.width() / 2, h), Qt::AlignRight, lastLabel());
    // The tenth place: a score of the level's own over the line would have
    // entered the table.
    const int lineY = tenthPlaceY();
    p.setPen(QPen(QColor(200, 60, 40), 1, Qt::DashLine));
    p.drawLine(area.left(), lineY, area.right(), lineY);
    p.drawText(QRect(area.left() + 4, lineY - h - 1, area.width() - 8, h), Qt::AlignRight,
               tr("10位 %1").arg(tenthPlace_));
    // One mark a column: a dot, or a stroke from the column's lowest score
    // to its highest. Few games get bigger marks.
    const bool sparse = plot_.games * 6 <= area.width();
    const int size = sparse ? 5 : 2;
    const QColor own(40, 90, 170);
    const QColor practice = palette().color(QPalette::Disabled, QPalette::Text);
    bool anyPractice = false;
    for (const history::HistoryReader::Column& c : plot_.columns) {
        const int x = plot_.games == 1 ? area.center().x() : area.left() + c.column * area.width() / askedColumns_;
        const int low = yOf(c.low), high = yOf(c.high);
        if (c.practice) {
            anyPractice = true;
            p.setPen(QPen(practice, 1));
            const int r = size / 2 + 1;
            p.drawLine(x - r, high - r, x + r, high + r);
            p.drawLine(x - r, high + r, x + r, high - r);
            if (low != high) p.drawLine(x, high, x, low);
            continue;
        }
        p.fillRect(QRect(x - size / 2, high - size / 2, size, low - high + size), own);
    }
    if (anyPractice) {
        p.setPen(practice);
        p.drawText(QRect(area.left() + 4, area.top(), area.width() - 8, h), Qt::AlignLeft,
                   tr("× 練習（ランキングの外）"));
    }
}

}  // namespace zuneko::dialogs
