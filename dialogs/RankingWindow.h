#pragma once
#include <QDialog>
#include <array>

#include "Rankings.h"

class QLabel;

namespace zuneko::dialogs {

// Form3: the ten best games of a level, with place, name, score and count,
// and below them a line that says which level's table it is. Names show as
// plain text, whatever they hold; a name too long for its column is cut at
// its end with "…" (the whole name in its tool tip).
class RankingWindow : public QDialog {
    Q_OBJECT
public:
    // `levelDigit` is the level's file digit: '1' advanced, '2' intermediate, '3' beginner.
    RankingWindow(const storage::RankTable& table, char levelDigit, QWidget* parent = nullptr);

    enum Column { Place, Name, Score, Erased };
    QString cellText(int row, Column column) const;  // as shown
    QLabel* cell(int row, Column column) const;
    QString levelLine() const;  // as shown

    // Sets the row just entered apart from the others (0-9).
    void markEntered(int row);
    int enteredRow() const { return entered_; }

private:
    void nameRow(int row, const QString (&texts)[4]);
    std::array<std::array<QLabel*, 4>, 10> rows_{};
    QLabel* level_ = nullptr;
    int entered_ = -1;
};

}  // namespace zuneko::dialogs
