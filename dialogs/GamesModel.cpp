/*
 * Serves one level's saved games to a table view without reading them all. reload() asks the
 * history reader once for the level's ids in the chosen order, and cached() reads the records in
 * blocks of 64 rows as data() asks for them. The ids change only through showLevel() and sort(),
 * each inside a model reset. Until one of them runs, the model has no rows.
 */
#include "GamesModel.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuneko::dialogs {

namespace {

constexpr int kRowsABlock = 64;
// Once this many blocks are held, all are dropped before the next is read, so at most 32 × 64 =
// 2048 records stay in memory.
constexpr std::size_t kBlocksKept = 32;  // about two thousand rows

// Seconds since the epoch, shown in local time.
QString shownDate(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The date column, and any column number outside the enum, sorts by Order::played; the played
// column sorts by Order::time.
history::HistoryReader::Order orderOf(int column) {
    using Order = history::HistoryReader::Order;
    switch (column) {
    case GamesModel::score: return Order::score;
    case GamesModel::bursts: return Order::bursts;
    case GamesModel::pairs: return Order::pairs;
    case GamesModel::chain: return Order::chain;
    case GamesModel::played: return Order::time;
    case GamesModel::ending: return Order::ending;
    case GamesModel::ranking: return Order::ranking;
    default: return Order::played;
    }
}

QString endingText(const history::GameRecord& g) {
    QString text = g.ending == history::Ending::GameOver ? GamesModel::tr("ゲームオーバー") : GamesModel::tr("中断");
    if (g.practice) text += GamesModel::tr("（練習）");
    return text;
}

}  // namespace

QString playedText(double seconds) {
    // Negative times count as 0 and the rest round to the nearest second: 59.6 s becomes 60, so m
    // = 1, s = 0 and the text is "1:00".
    const auto total = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds)));
    const std::int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

GamesModel::GamesModel(history::HistoryReader& reader, QObject* parent)
    : QAbstractTableModel(parent), reader_(reader) {}

// Resets even when the level is unchanged, so each call rereads the history.
void GamesModel::showLevel(int level) {
    level_ = level;
    beginResetModel();
    reload();
    endResetModel();
}

void GamesModel::reload() {
    // Blocks are keyed by row number, which a new order changes, so all of them are dropped.
    blocks_.clear();
    ids_ = reader_.ids(level_, orderOf(sortColumn_), order_ == Qt::DescendingOrder);
}

// Row 130 lies in block 2, so rows 128 to 191 are read and the record at offset 2 is returned. A
// game the reader does not give leaves a default record in its place. The pointer lasts only until
// a later call clears the blocks.
const history::GameRecord* GamesModel::cached(int row) const {
    if (row < 0 || row >= static_cast<int>(ids_.size())) return nullptr;
    const int block = row / kRowsABlock;
    auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        if (blocks_.size() >= kBlocksKept) blocks_.clear();
        std::vector<history::GameRecord> rows;
        const int end = std::min<int>(static_cast<int>(ids_.size()), (block + 1) * kRowsABlock);
        for (int r = block * kRowsABlock; r < end; ++r) {
            auto g = reader_.game(ids_[static_cast<std::size_t>(r)]);
            rows.push_back(g ? std::move(*g) : history::GameRecord{});
        }
        found = blocks_.emplace(block, std::move(rows)).first;
    }
    return &found->second[static_cast<std::size_t>(row % kRowsABlock)];
}

std::optional<history::GameRecord> GamesModel::game(int row) const {
    const history::GameRecord* g = cached(row);
    // Rows out of range and records with id 0 give nothing; others are copied, so the caller keeps
    // them past a clearing of the blocks.
    if (!g || g->id == 0) return std::nullopt;
    return *g;
}

int GamesModel::rowOf(std::int64_t id) const {
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    return found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin());
}

int GamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}
int GamesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnTotal; }

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnTotal) return {};
    // Kept in the order of Column; the marked texts are translated only when asked for.
    static const char* const kHeads[] = {QT_TR_NOOP("日時"),     QT_TR_NOOP("得点"),       QT_TR_NOOP("消した数"),
                                         QT_TR_NOOP("ペア"),     QT_TR_NOOP("一度に最多"), QT_TR_NOOP("時間"),
                                         QT_TR_NOOP("終わり方"), QT_TR_NOOP("ランキング")};
    if (role == Qt::DisplayRole) return tr(kHeads[section]);
    if (role == Qt::ToolTipRole && section == chain) return tr("一度の着地で割れた風船の最多数");
    // The numbers' first click shows the highest first; the ranking's, the first place.
    if (role == Qt::InitialSortOrderRole)
        return section >= score && section <= played ? Qt::DescendingOrder : Qt::AscendingOrder;
    return {};
}

// Each text is at least as wide as anything the column shows. The date is a formatted time with
// every digit made 0, and the ranking is a tenth place with a name of eight full-width letters.
QString GamesModel::widestText(int column) {
    switch (column) {
    case date: return shownDate(0).replace(QRegularExpression(QStringLiteral("\\d")), QStringLiteral("0"));
    case score: return QStringLiteral("00000000");
    case bursts:
    case pairs: return QStringLiteral("000000");
    case chain: return QStringLiteral("000");
    case played: return QStringLiteral("00:00:00");
    case ending: return tr("ゲームオーバー") + tr("（練習）");
    case ranking: return tr("%1位 %2").arg(10).arg(QStringLiteral("ＷＷＷＷＷＷＷＷ"));
    default: return {};
    }
}

QVariant GamesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole && role != Qt::ForegroundRole) return {};
    // Alignment needs no record, so it is answered before any block is read.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= score && index.column() <= played ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    const history::GameRecord* g = cached(index.row());
    if (!g) return {};
    if (role == Qt::ForegroundRole)  // a practice game, set apart from the level's own
        return g->practice ? QVariant(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text))
                           : QVariant();
    switch (index.column()) {
    case date: return shownDate(g->startedAt);
    case score: return QString::number(g->score);
    case bursts: return QString::number(g->bursts);
    case pairs: return QString::number(g->pairs);
    case chain: return QString::number(g->longestChain);
    case played: return playedText(g->secondsPlayed);
    case ending: return endingText(*g);
    case ranking:
        // A game with no place in the ranking (rankPlace 0 or less) shows an empty cell.
        return g->rankPlace > 0 ? tr("%1位 %2").arg(g->rankPlace).arg(QString::fromStdString(g->rankName)) : QString();
    default: return {};
    }
}

void GamesModel::sort(int column, Qt::SortOrder order) {
    // With no ids yet, even an unchanged sort reloads, so a view's first sort call fills the
    // model.
    if (column == sortColumn_ && order == order_ && !ids_.empty()) return;
    sortColumn_ = column;
    order_ = order;
    beginResetModel();
    reload();
    endResetModel();
}

}  // namespace zuneko::dialogs
