#pragma once
#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "GameRecord.h"
#include "HistoryReader.h"

namespace zuneko::dialogs {

// One level's games as rows, asked of the history as they come into view:
// the model keeps the ids in the order shown (one query at each sort) and
// reads the rows in blocks around the ones drawn. Newest first until a
// column's header is clicked; a first click on a number sorts highest first.
class GamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { date, score, bursts, pairs, chain, played, ending, ranking, columnTotal };

    GamesModel(history::HistoryReader& reader, QObject* parent = nullptr);
    void showLevel(int level);
    std::optional<history::GameRecord> game(int row) const;
    // The row that shows the game `id`, or -1.
    int rowOf(std::int64_t id) const;
    // The header's text of `column`, and the widest text that column shows.
    static QString widestText(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    const history::GameRecord* cached(int row) const;
    void reload();

    history::HistoryReader& reader_;
    int level_ = 3;
    int sortColumn_ = date;
    Qt::SortOrder order_ = Qt::DescendingOrder;
    std::vector<std::int64_t> ids_;
    mutable std::unordered_map<int, std::vector<history::GameRecord>> blocks_;  // kRowsABlock rows each
};

// "1:02:03" or "2:03" for a time played.
QString playedText(double seconds);

}  // namespace zuneko::dialogs
