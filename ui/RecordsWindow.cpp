/*
 * Builds the records dialog. The constructor reads the whole history once into games_ and writes
 * the totals over all levels. showLevel then picks the games of one level: it hands pointers into
 * games_ to GamesModel for the table, and their scores to ScorePlot with the level's tenth-place
 * ranking score. GamesModel only holds those pointers, so games_ must not change while they are
 * shown; here it is filled once, before the first showLevel. Replay and challenge copy the
 * selected record into an optional and accept the dialog, while save calls the outside saver and
 * leaves the window open.
 */
#include "RecordsWindow.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "HistoryFile.h"
#include "Rankings.h"

namespace zuneko::ui {

namespace {

// Indexed by level, 1 to 3, so slot 0 stays empty. QT_TRANSLATE_NOOP only marks the texts; tr() in
// the constructor translates them in the RecordsWindow context.
const char* const kLevelNames[] = {"", QT_TRANSLATE_NOOP("zuneko::ui::RecordsWindow", "上級"),
                                   QT_TRANSLATE_NOOP("zuneko::ui::RecordsWindow", "中級"),
                                   QT_TRANSLATE_NOOP("zuneko::ui::RecordsWindow", "初級")};

// Seconds since 1970 as the local "2026-12-17 11:35".
QString shownDate(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The ranking is keyed by the digit character '0' + level, so level 2 gives '2'. The tenth row,
// index 9, is parsed as base 10, and strtoll gives 0 when its text holds no number.
std::int64_t tenthPlaceScore(int level) {
    const storage::RankTable table = storage::loadRanking(static_cast<char>('0' + level));
    return std::strtoll(table[9].score.c_str(), nullptr, 10);
}

}  // namespace

QString playedText(double seconds) {
    // Negative times count as zero, and the rest is rounded to whole seconds before splitting.
    // 3723.4 gives h 1, m 2, s 3, shown as "1:02:03". 125 gives "2:05", with the minutes unpadded
    // when there are no hours.
    const auto total = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds)));
    const std::int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

// ---- the table ----

void GamesModel::setGames(std::vector<const history::GameRecord*> games) {
    // The reset around the swap makes attached views drop their rows, selection and indexes. The
    // window listens for modelReset to refresh its buttons.
    beginResetModel();
    games_ = std::move(games);
    endResetModel();
}

const history::GameRecord* GamesModel::game(int row) const {
    // Out-of-range rows, including -1 from an invalid index, give nullptr, which data() and the
    // window check.
    return row >= 0 && row < static_cast<int>(games_.size()) ? games_[static_cast<std::size_t>(row)] : nullptr;
}

int GamesModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(games_.size());
}
int GamesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnTotal; }

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kHeads[] = {QT_TR_NOOP("日時"),     QT_TR_NOOP("得点"),      QT_TR_NOOP("消した数"),
                                         QT_TR_NOOP("ペア"),     QT_TR_NOOP("最大連鎖"),  QT_TR_NOOP("時間"),
                                         QT_TR_NOOP("終わり方"), QT_TR_NOOP("ランキング")};
    // Sections follow the Column enum, so kHeads must keep its order.
    return section >= 0 && section < columnTotal ? tr(kHeads[section]) : QVariant();
}

QVariant GamesModel::data(const QModelIndex& index, int role) const {
    const history::GameRecord* g = game(index.row());
    if (!g) return {};
    // The enum runs from score to played over the counts and the time, so those are right-aligned;
    // date, ending and ranking are left-aligned.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= score && index.column() <= played ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case date: return shownDate(g->startedAt);
    case score: return QString::number(g->score);
    case bursts: return QString::number(g->bursts);
    case pairs: return QString::number(g->pairs);
    case chain: return QString::number(g->longestChain);
    case played: return playedText(g->secondsPlayed);
    case ending: {
        QString text = g->ending == history::Ending::GameOver ? tr("ゲームオーバー") : tr("中断");
        if (g->practice) text += tr("（練習）");
        return text;
    }
    case ranking:
        // Games whose rankPlace is not above 0 show an empty cell.
        return g->rankPlace > 0 ? tr("%1位 %2").arg(g->rankPlace).arg(QString::fromStdString(g->rankName)) : QString();
    default: return {};
    }
}

void GamesModel::sort(int column, Qt::SortOrder order) {
    // Each key pairs the column's value with the game id, so equal values fall back to play order.
    // Played time is compared in whole milliseconds: 12.3456 s becomes 12345. A rank place of 0
    // sorts as 99, after the placed games when ascending. The date column sorts by id alone.
    auto key = [column](const history::GameRecord* g) -> std::pair<std::int64_t, std::int64_t> {
        switch (column) {
        case score: return {g->score, g->id};
        case bursts: return {g->bursts, g->id};
        case pairs: return {g->pairs, g->id};
        case chain: return {g->longestChain, g->id};
        case played: return {static_cast<std::int64_t>(g->secondsPlayed * 1000), g->id};
        case ending: return {static_cast<std::int64_t>(g->ending), g->id};
        case ranking: return {g->rankPlace == 0 ? 99 : g->rankPlace, g->id};
        default: return {g->id, 0};  // the order they were played in
        }
    };
    layoutAboutToBeChanged();
    std::stable_sort(games_.begin(), games_.end(), [&](const auto* a, const auto* b) {
        // Descending swaps the operands, so the comparator stays a strict weak ordering, as
        // stable_sort needs.
        return order == Qt::AscendingOrder ? key(a) < key(b) : key(b) < key(a);
    });
    layoutChanged();
}

// ---- the plot ----

ScorePlot::ScorePlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plot"));
    setMinimumSize(360, 150);
}

void ScorePlot::setScores(std::vector<std::int64_t> scores, std::int64_t tenthPlace, QString firstDate,
                          QString lastDate) {
    scores_ = std::move(scores);
    tenthPlace_ = tenthPlace;
    // The scale tops out at the largest score or the tenth-place score, and at least 1, so yOf
    // never divides by zero. Scores 300 and 800 with tenth place 500 give top_ 800.
    top_ = std::max<std::int64_t>(1, tenthPlace);
    for (const std::int64_t s : scores_) top_ = std::max(top_, s);
    firstDate_ = std::move(firstDate);
    lastDate_ = std::move(lastDate);
    update();
}

QRect ScorePlot::plotArea() const {
    const QFontMetrics metrics(font());
    // The left margin fits the widest axis label, the top value, plus 8 pixels. Half a text line
    // is kept above for that label, and a full line plus 6 below for the dates.
    const int left = metrics.horizontalAdvance(QString::number(top_)) + 8;
    return rect().adjusted(left, metrics.height() / 2 + 2, -8, -metrics.height() - 6);
}

double ScorePlot::yOf(std::int64_t score) const {
    const QRect area = plotArea();
    // Linear from the area's bottom (score 0) to its top (top_). With bottom 200, height 100 and
    // top_ 5000, a score of 2500 sits at y 150.
    return area.bottom() - static_cast<double>(score) / static_cast<double>(top_) * area.height();
}

int ScorePlot::tenthPlaceY() const { return scores_.empty() ? -1 : static_cast<int>(std::lround(yOf(tenthPlace_))); }

void ScorePlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRect area = plotArea();
    const QFontMetrics metrics(font());
    p.setPen(palette().text().color());
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawText(QRect(0, area.top() - metrics.height() / 2, area.left() - 4, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(top_));
    p.drawText(QRect(0, area.bottom() - metrics.height() / 2, area.left() - 4, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    // Without games only the axes and their labels are drawn, with a message in the middle.
    if (scores_.empty()) {
        p.drawText(area, Qt::AlignCenter, tr("このレベルの記録はまだありません"));
        return;
    }
    p.drawText(QRect(area.left(), area.bottom() + 3, area.width() / 2, metrics.height()), Qt::AlignLeft, firstDate_);
    p.drawText(QRect(area.center().x(), area.bottom() + 3, area.width() / 2, metrics.height()), Qt::AlignRight,
               lastDate_);
    // The tenth place: a score over the line would have entered the table.
    const int lineY = tenthPlaceY();
    p.setPen(QPen(QColor(200, 60, 40), 1, Qt::DashLine));
    p.drawLine(area.left(), lineY, area.right(), lineY);
    p.drawText(QRect(area.left() + 4, lineY - metrics.height() - 1, area.width() - 8, metrics.height()), Qt::AlignRight,
               tr("10位 %1").arg(tenthPlace_));
    // One point a game; many games give a dense band of points.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    const double n = static_cast<double>(scores_.size());
    // Above 500 points the dots shrink to radius 1.5.
    const double radius = scores_.size() > 500 ? 1.5 : 3.0;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
        // Points are spread evenly by index, not by date. With 5 scores, i 2 lands at half the
        // width. A single score sits in the middle, which also avoids dividing by n - 1 = 0.
        const double x = area.left() + (n == 1 ? area.width() / 2.0 : area.width() * static_cast<double>(i) / (n - 1));
        p.drawEllipse(QPointF(x, yOf(scores_[i])), radius, radius);
    }
}

// ---- the window ----

RecordsWindow::RecordsWindow(const std::filesystem::path& historyFile, int level, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("records"));
    setWindowTitle(tr("記録"));
    auto* layout = new QVBoxLayout(this);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setTextFormat(Qt::PlainText);
    layout->addWidget(totals_);

    levels_ = new QTabBar(this);
    // Tab index is level - 1, so tab 0 is level 1.
    for (int l = 1; l <= 3; ++l) levels_->addTab(tr(kLevelNames[l]));
    layout->addWidget(levels_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    // Shown only when the history read does not end as Done.
    problem_->hide();
    layout->addWidget(problem_);

    model_ = new GamesModel(this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    // With sorting on, header clicks call GamesModel::sort.
    table_->setSortingEnabled(true);
    table_->setMinimumHeight(200);
    layout->addWidget(table_, 1);

    plot_ = new ScorePlot(this);
    layout->addWidget(plot_);

    auto* buttons = new QDialogButtonBox(this);
    replay_ = buttons->addButton(tr("リプレイ(&P)"), QDialogButtonBox::ActionRole);
    replay_->setObjectName(QStringLiteral("replay"));
    save_ = buttons->addButton(tr("リプレイを保存(&S)..."), QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("saveReplay"));
    challenge_ = buttons->addButton(tr("このペアで挑戦(&C)"), QDialogButtonBox::ActionRole);
    challenge_->setObjectName(QStringLiteral("challenge"));
    // Escape closes the window too; Alt+C is the challenge's.
    QPushButton* close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    layout->addWidget(buttons);
    connect(replay_, &QPushButton::clicked, this, &RecordsWindow::chooseReplay);
    connect(save_, &QPushButton::clicked, this, [this] {
        // Does nothing when no row is chosen or no saver was set.
        if (const history::GameRecord* g = chosenGame(); g && saveReplay_) saveReplay_(*g);
    });
    connect(challenge_, &QPushButton::clicked, this, [this] {
        if (const history::GameRecord* g = chosenGame()) {
            // A copy, not the pointer, is kept, so the caller can read it after the dialog closes
            // with chosen_ left empty.
            challengeChosen_ = *g;
            accept();
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(table_, &QTableView::doubleClicked, this, &RecordsWindow::chooseReplay);

    history::ReadResult read = history::readGames(historyFile);
    games_ = std::move(read.games);
    // Whatever games the result holds are kept anyway; only the reason is shown above the table.
    if (read.outcome != history::Outcome::Done) {
        problem_->setText(tr("記録を読めません（%1: %2）")
                              .arg(QString::fromStdString(historyFile.string()), QString::fromStdString(read.why)));
        problem_->show();
    }

    // The totals of every game kept.
    double seconds = 0;
    std::int64_t bursts = 0, chain = 0;
    std::array<std::int64_t, 4> best{};
    for (const history::GameRecord& g : games_) {
        seconds += g.secondsPlayed;
        bursts += g.bursts;
        chain = std::max(chain, g.longestChain);
        // best is indexed by level. Games at other levels count in the totals but in no best
        // score.
        if (g.level >= 1 && g.level <= 3) best[g.level] = std::max(best[g.level], g.score);
    }
    totals_->setText(tr("対局数 %1　プレイ時間 %2　破裂させた風船 %3　最大連鎖 %4\n最高得点　上級 %5　中級 %6　初級 %7")
                         .arg(games_.size())
                         .arg(playedText(seconds))
                         .arg(bursts)
                         .arg(chain)
                         .arg(best[1])
                         .arg(best[2])
                         .arg(best[3]));

    // Connected after the tabs are added, so adding them cannot reach showLevel.
    connect(levels_, &QTabBar::currentChanged, this, [this](int index) { showLevel(index + 1); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordsWindow::updateButtons);
    // setGames resets the model and with it the selection, so the buttons are also refreshed on
    // reset.
    connect(model_, &QAbstractItemModel::modelReset, this, &RecordsWindow::updateButtons);
    // Any level outside 1 to 3 opens level 3.
    level = level >= 1 && level <= 3 ? level : 3;
    // The blocker keeps setCurrentIndex from calling showLevel. The explicit call below then runs
    // exactly once, even when index 0 is already current and no signal would fire.
    const QSignalBlocker quiet(levels_);
    levels_->setCurrentIndex(level - 1);
    showLevel(level);
    resize(760, 620);
}

void RecordsWindow::showLevel(int level) {
    std::vector<const history::GameRecord*> shown;
    std::vector<std::int64_t> scores;
    for (const history::GameRecord& g : games_) {
        if (g.level != level) continue;
        shown.push_back(&g);
        scores.push_back(g.score);
    }
    // left(10) keeps "yyyy-MM-dd". These are the first and last games in the history's order, not
    // the table's.
    const QString first = shown.empty() ? QString() : shownDate(shown.front()->startedAt).left(10);
    const QString last = shown.empty() ? QString() : shownDate(shown.back()->startedAt).left(10);
    model_->setGames(std::move(shown));
    // The date column's key is the id alone.
    table_->sortByColumn(GamesModel::date, Qt::DescendingOrder);  // newest first
    table_->resizeColumnToContents(GamesModel::date);
    // The scores stay in history order, left to right, whatever the table's sort.
    plot_->setScores(std::move(scores), tenthPlaceScore(level), first, last);
    updateButtons();
}

void RecordsWindow::updateButtons() {
    const bool chosen = chosenGame() != nullptr;
    replay_->setEnabled(chosen);
    save_->setEnabled(chosen);
    challenge_->setEnabled(chosen);
}

const history::GameRecord* RecordsWindow::chosenGame() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Single selection gives at most one row.
    return rows.isEmpty() ? nullptr : model_->game(rows.front().row());
}

void RecordsWindow::chooseReplay() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Without a selected row nothing happens and the dialog stays open.
    if (rows.isEmpty()) return;
    if (const history::GameRecord* g = model_->game(rows.front().row())) {
        chosen_ = *g;
        accept();
    }
}

}  // namespace zuneko::ui
