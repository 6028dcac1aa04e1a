#pragma once
#include <QDialog>
#include <array>

#include "Rankings.h"

class QLabel;

namespace zuneko::ui {

// Form3: the ten best games of a level, with place, name, score and count.
class RankingWindow : public QDialog {
    Q_OBJECT
public:
    explicit RankingWindow(const storage::RankTable& table, QWidget* parent = nullptr);

    enum Column { Place, Name, Score, Erased };
    QString cellText(int row, Column column) const;

private:
    std::array<std::array<QLabel*, 4>, 10> rows_{};
};

}  // namespace zuneko::ui
