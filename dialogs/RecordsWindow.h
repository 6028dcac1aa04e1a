#pragma once
#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "GameRecord.h"
#include "GamesModel.h"
#include "HistoryReader.h"
#include "ScorePlot.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabBar;
class QTableView;

namespace zuneko::dialogs {

// "記録": every game of the history by level, newest first (sortable by
// score and the rest), the totals of all games, the scores of the level as
// a plot against its tenth-place score, and the actions on the chosen game
// (its replay in the well, its replay written to a file, its pairs played
// again). Everything shown is asked of the history when
// shown: sums by SQLite, the rows in view, one mark a pixel column.
class RecordsWindow : public QDialog {
    Q_OBJECT
public:
    // `selected`: the game to show chosen (its level's tab and row), 0 for none.
    RecordsWindow(const std::filesystem::path& historyFile, int level, QWidget* parent = nullptr,
                  std::int64_t selected = 0);
    ~RecordsWindow() override;

    void showLevel(int level);  // 1 advanced, 2 intermediate, 3 beginner
    // The game whose replay was asked for, once the window has closed.
    const std::optional<history::GameRecord>& replayChosen() const { return chosen_; }
    // The game whose pairs are to be played again, once the window has closed.
    const std::optional<history::GameRecord>& challengeChosen() const { return challengeChosen_; }
    // What "リプレイを保存(&S)..." does with the chosen game; the window stays open.
    void setReplaySaver(std::function<void(const history::GameRecord&)> save) { saveReplay_ = std::move(save); }
    // The game chosen in the table, if any.
    std::optional<history::GameRecord> selectedGame() const;
    // The row of buttons that act on the chosen game: each is enabled only
    // while a game is chosen (see selectionChanged).
    QHBoxLayout* selectedGameActions() const { return actions_; }
    history::HistoryReader& reader() { return reader_; }

    QTabBar* levels() const { return levels_; }
    QTableView* table() const { return table_; }
    GamesModel* model() const { return model_; }
    ScorePlot* plot() const { return plot_; }
    QLabel* totals() const { return totals_; }
    // Whether the sums of every game are in: they are added up on a thread
    // of their own, so that the window shows at once, and come a moment later.
    bool totalsShown() const { return totalsShown_; }
    QLabel* problem() const { return problem_; }
    QPushButton* replayButton() const { return replay_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* challengeButton() const { return challenge_; }

signals:
    void selectionChanged(bool chosen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sumInTheBackground(const std::filesystem::path& historyFile);
    void showTotals(const history::HistoryReader::Totals& t);
    void fitColumns();
    void select(std::int64_t id);
    void chooseReplay();
    void updateButtons();

    history::HistoryReader reader_;
    QTabBar* levels_ = nullptr;
    QLabel* problem_ = nullptr;
    QTableView* table_ = nullptr;
    GamesModel* model_ = nullptr;
    ScorePlot* plot_ = nullptr;
    QLabel* totals_ = nullptr;
    QHBoxLayout* actions_ = nullptr;
    QPushButton* replay_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* challenge_ = nullptr;
    std::optional<history::GameRecord> chosen_;
    std::optional<history::GameRecord> challengeChosen_;
    std::function<void(const history::GameRecord&)> saveReplay_;
    bool placed_ = false;
    bool totalsShown_ = false;
    std::thread summing_;
};

}  // namespace zuneko::dialogs
