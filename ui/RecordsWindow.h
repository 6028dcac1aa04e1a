#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <optional>
#include <vector>

#include "GameRecord.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTableView;

namespace zuneko::ui {

// The games of one level as rows: newest first until a column's header is
// clicked; each column sorts both ways.
class GamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { date, score, bursts, pairs, chain, played, ending, ranking, columnTotal };

    explicit GamesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setGames(std::vector<const history::GameRecord*> games);
    const history::GameRecord* game(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    std::vector<const history::GameRecord*> games_;
};

// The scores of one level in the order they were played, as points over a
// line at the level's tenth-place score, drawn with QPainter.
class ScorePlot : public QWidget {
    Q_OBJECT
public:
    explicit ScorePlot(QWidget* parent = nullptr);
    void setScores(std::vector<std::int64_t> scores, std::int64_t tenthPlace, QString firstDate, QString lastDate);
    const std::vector<std::int64_t>& scores() const { return scores_; }
    std::int64_t tenthPlace() const { return tenthPlace_; }
    // Where the tenth-place line lies, in the widget's pixels (-1 without games).
    int tenthPlaceY() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect plotArea() const;
    double yOf(std::int64_t score) const;

    std::vector<std::int64_t> scores_;
    std::int64_t tenthPlace_ = 0;
    std::int64_t top_ = 1;
    QString firstDate_, lastDate_;
};

// "記録": every game of the history by level, with dates (newest first,
// sortable by score and the rest), the totals of all games, the scores of
// the level as a plot against its tenth-place score, and buttons that
// replay the chosen game in the well, write it to a replay file, or play
// its pairs again.
class RecordsWindow : public QDialog {
    Q_OBJECT
public:
    RecordsWindow(const std::filesystem::path& historyFile, int level, QWidget* parent = nullptr);

    void showLevel(int level);  // 1 advanced, 2 intermediate, 3 beginner
    // The game whose replay was asked for, once the window has closed.
    const std::optional<history::GameRecord>& replayChosen() const { return chosen_; }
    // The game whose pairs are to be played again, once the window has closed.
    const std::optional<history::GameRecord>& challengeChosen() const { return challengeChosen_; }
    // What "リプレイを保存(&S)..." does with the chosen game; the window stays open.
    void setReplaySaver(std::function<void(const history::GameRecord&)> save) { saveReplay_ = std::move(save); }

    QTabBar* levels() const { return levels_; }
    QTableView* table() const { return table_; }
    GamesModel* model() const { return model_; }
    ScorePlot* plot() const { return plot_; }
    QLabel* totals() const { return totals_; }
    QLabel* problem() const { return problem_; }
    QPushButton* replayButton() const { return replay_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* challengeButton() const { return challenge_; }

private:
    void chooseReplay();
    void updateButtons();
    const history::GameRecord* chosenGame() const;

    std::vector<history::GameRecord> games_;
    QTabBar* levels_ = nullptr;
    QLabel* problem_ = nullptr;
    QTableView* table_ = nullptr;
    GamesModel* model_ = nullptr;
    ScorePlot* plot_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* replay_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* challenge_ = nullptr;
    std::optional<history::GameRecord> chosen_;
    std::optional<history::GameRecord> challengeChosen_;
    std::function<void(const history::GameRecord&)> saveReplay_;
};

// "1:02:03" or "2:03" for a time played.
QString playedText(double seconds);

}  // namespace zuneko::ui
