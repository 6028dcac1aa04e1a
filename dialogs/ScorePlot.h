#pragma once
#include <QWidget>
#include <cstdint>

#include "HistoryReader.h"

namespace zuneko::dialogs {

// The scores of one level in the order they were played, over a line at the
// level's tenth-place score: at most one mark (or one stroke from the lowest
// to the highest) a pixel column, asked of the history for the plot's width.
// Practice games are grey crosses, never the level's own dots: they never
// entered the ranking, whatever their score.
class ScorePlot : public QWidget {
    Q_OBJECT
public:
    ScorePlot(history::HistoryReader& reader, QWidget* parent = nullptr);
    void showLevel(int level, std::int64_t tenthPlace);
    const history::HistoryReader::Plot& points();
    std::int64_t tenthPlace() const { return tenthPlace_; }
    // Where the tenth-place line lies, in the widget's pixels (-1 without games).
    int tenthPlaceY();
    // The words under the axis's two ends.
    QString firstLabel() const;
    QString lastLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect plotArea() const;
    int yOf(std::int64_t score) const;
    void measure();
    void askFor(int columns);

    history::HistoryReader& reader_;
    int level_ = 3;
    std::int64_t tenthPlace_ = 0;
    std::int64_t top_ = 1;
    history::HistoryReader::Plot plot_;
    int askedColumns_ = 0;
    // The font's measures, taken once per font.
    int textHeight_ = 0;
    int digitWidth_ = 0;
};

}  // namespace zuneko::dialogs
