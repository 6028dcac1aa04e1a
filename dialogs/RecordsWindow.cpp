/*
 * Builds the records dialog: a totals line, a tab per level, a line for a history that cannot be
 * read, a sortable table of games, a score plot and buttons that act on the chosen row. The
 * table's model and the plot read through the window's one HistoryReader, which is opened after
 * they are made and outlives them. The totals are added up on a separate thread with a reader of
 * its own, and the result comes back as a queued call. Switching level goes through showLevel,
 * which refreshes the model, the plot and the buttons. Choosing a replay or a challenge stores the
 * game and accepts the dialog, so the caller reads replayChosen or challengeChosen once exec()
 * returns.
 */
#include "RecordsWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "Rankings.h"

namespace zuneko::dialogs {

namespace {

// Slot 0 is empty so that level numbers 1 to 3 index the array directly; the names are only marked
// here and are translated by tr() where the tabs are added.
const char* const kLevelNames[] = {"", QT_TRANSLATE_NOOP("zuneko::dialogs::RecordsWindow", "上級"),
                                   QT_TRANSLATE_NOOP("zuneko::dialogs::RecordsWindow", "中級"),
                                   QT_TRANSLATE_NOOP("zuneko::dialogs::RecordsWindow", "初級")};

// The level's ranking file digit is '0' + level, so level 1 reads '1'. strtoll gives 0 when row
// 9's score holds no digits, which puts the line at the bottom of the plot.
std::int64_t tenthPlaceScore(int level) {
    const storage::RankTable table = storage::loadRanking(static_cast<char>('0' + level));
    return std::strtoll(table[9].score.c_str(), nullptr, 10);
}

}  // namespace

RecordsWindow::RecordsWindow(const std::filesystem::path& historyFile, int level, QWidget* parent,
                             std::int64_t selected)
    : QDialog(parent) {
    setObjectName(QStringLiteral("records"));
    setWindowTitle(tr("記録"));
    auto* layout = new QVBoxLayout(this);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setTextFormat(Qt::PlainText);
    layout->addWidget(totals_);

    levels_ = new QTabBar(this);
    levels_->setObjectName(QStringLiteral("levels"));
    levels_->setFocusPolicy(Qt::StrongFocus);
    for (int l = 1; l <= 3; ++l) levels_->addTab(tr(kLevelNames[l]));
    layout->addWidget(levels_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    problem_->hide();
    layout->addWidget(problem_);

    model_ = new GamesModel(reader_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("games"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);  // Tab leaves the table; the arrows move in it
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Only the indicator is set here; rows are sorted by it once sorting is switched on, after the
    // first level has been loaded.
    table_->horizontalHeader()->setSortIndicator(GamesModel::date, Qt::DescendingOrder);  // newest first
    table_->setMinimumHeight(200);
    layout->addWidget(table_, 1);

    plot_ = new ScorePlot(reader_, this);
    layout->addWidget(plot_);

    // The chosen game's actions on the left, the window's own on the right.
    auto* bottom = new QHBoxLayout;
    actions_ = new QHBoxLayout;
    replay_ = new QPushButton(tr("リプレイ(&P)"), this);
    replay_->setObjectName(QStringLiteral("replay"));
    actions_->addWidget(replay_);
    save_ = new QPushButton(tr("リプレイを保存(&S)..."), this);
    save_->setObjectName(QStringLiteral("saveReplay"));
    actions_->addWidget(save_);
    challenge_ = new QPushButton(tr("このペアで挑戦(&C)"), this);
    challenge_->setObjectName(QStringLiteral("challenge"));
    actions_->addWidget(challenge_);
    bottom->addLayout(actions_);
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(this);
    // Escape closes the window too; Alt+C is the challenge's.
    QPushButton* close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    connect(replay_, &QPushButton::clicked, this, &RecordsWindow::chooseReplay);
    // Without a saver set, the button does nothing; either way the dialog stays open.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (const auto g = selectedGame(); g && saveReplay_) saveReplay_(*g);
    });
    // A challenge leaves replayChosen empty, so the caller can tell the two closings apart.
    connect(challenge_, &QPushButton::clicked, this, [this] {
        if (auto g = selectedGame()) {
            challengeChosen_ = std::move(g);
            accept();
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(table_, &QTableView::doubleClicked, this, &RecordsWindow::chooseReplay);

    std::string why;
    // A history that fails to open still yields a working window: the reason and the file's path
    // are shown above the table, and the totals are still tried on their own connection.
    if (reader_.open(historyFile, why) != history::Outcome::Done) {
        problem_->setText(tr("記録を読めません（%1: %2）")
                              .arg(QString::fromStdString(historyFile.string()), QString::fromStdString(why)));
        problem_->show();
    }
    sumInTheBackground(historyFile);

    std::optional<history::GameRecord> wanted;
    // Zero means none. An id the history does not know also gives no game, and then the level
    // argument stands.
    if (selected != 0) wanted = reader_.game(selected);
    if (wanted) level = wanted->level;
    // Any level outside 1 to 3 falls back to 3.
    level = level >= 1 && level <= 3 ? level : 3;
    {
        // The tab is set without emitting currentChanged; the level is loaded by the explicit
        // showLevel call that follows.
        const QSignalBlocker quiet(levels_);
        levels_->setCurrentIndex(level - 1);
    }
    showLevel(level);
    // Enabling sorting now sorts the loaded rows by the indicator set above, newest first.
    table_->setSortingEnabled(true);
    // These connections are made only after the first load, so that load does not run twice;
    // updateButtons is then called by hand at the end.
    connect(levels_, &QTabBar::currentChanged, this, [this](int index) { showLevel(index + 1); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordsWindow::updateButtons);
    connect(model_, &QAbstractItemModel::modelReset, this, &RecordsWindow::updateButtons);
    fitColumns();
    if (wanted) select(wanted->id);
    // Run explicitly because the first selection and reset came before the signals were connected.
    updateButtons();
}

RecordsWindow::~RecordsWindow() {
    // A std::thread that is still joinable when it is destroyed ends the program, so the join must
    // come first.
    if (summing_.joinable()) summing_.join();  // a few tens of milliseconds at most
    // The table, its model and the plot ask the reader: gone before it is.
    delete table_;
    delete plot_;
    delete model_;
}

// The totals of every game kept, by SQLite's sums over the whole history (the
// one question whose answer grows with it), asked on a connection and a
// thread of their own; the answer is shown when the window's thread next
// runs its events, and dropped if the window is gone by then.
void RecordsWindow::sumInTheBackground(const std::filesystem::path& historyFile) {
    // With nothing kept, zero totals are shown at once and no thread is started; totalsShown still
    // becomes true.
    if (reader_.empty()) {
        showTotals({});
        return;
    }
    totals_->setText(tr("集計中…") + QStringLiteral("\n"));
    // historyFile is captured by value, and the thread never touches reader_, only its own reader.
    summing_ = std::thread([this, historyFile] {
        history::HistoryReader own;
        std::string why;
        history::HistoryReader::Totals t;
        // If the second open fails, the totals stay default-constructed.
        if (own.open(historyFile, why) == history::Outcome::Done) t = own.totals();
        QMetaObject::invokeMethod(
            this, [this, t] { showTotals(t); }, Qt::QueuedConnection);
    });
}

// The best scores leave practice games out.
void RecordsWindow::showTotals(const history::HistoryReader::Totals& t) {
    // best is indexed by level number, 1 to 3.
    totalsShown_ = true;
    totals_->setText(
        tr("対局数 %1　プレイ時間 %2　破裂させた風船 %3　一度に割った最多 %4\n最高得点　上級 %5　中級 %6　初級 %7")
            .arg(t.games)
            .arg(playedText(static_cast<double>(t.playedMs) / 1000.0))
            .arg(t.bursts)
            .arg(t.longestChain)
            .arg(t.best[1])
            .arg(t.best[2])
            .arg(t.best[3]));
}

// Each column as wide as its widest text or its header (with room for the
// sort mark), measured once; the window as wide as the columns together.
void RecordsWindow::fitColumns() {
    const QFontMetrics cells(table_->font());
    const QFontMetrics heads(table_->horizontalHeader()->font());
    // With a header margin of 4, for example, every column gets 2*4+8 = 16 pixels beyond its text.
    const int margin = 2 * table_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table_) + 8;
    const int sortMark = table_->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, table_) + 6;
    int total = 0;
    for (int c = 0; c < GamesModel::columnTotal; ++c) {
        const QString head = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A column is the wider of its widest cell text plus margin, or its header plus margin
        // plus the sort mark's room.
        const int width = std::max(cells.horizontalAdvance(GamesModel::widestText(c)) + margin,
                                   heads.horizontalAdvance(head) + margin + sortMark);
        table_->setColumnWidth(c, width);
        total += width;
    }
    const int frame = 2 * table_->frameWidth();
    const int scroll = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
    table_->setMinimumWidth(total + frame + scroll + 2);
    const QMargins m = layout()->contentsMargins();
    // The window is never narrower than 640 pixels, and its height is always set to 620.
    resize(std::max(total + frame + scroll + 2 + m.left() + m.right(), 640), 620);
}

void RecordsWindow::showLevel(int level) {
    model_->showLevel(level);
    plot_->showLevel(level, tenthPlaceScore(level));
    updateButtons();
}

void RecordsWindow::select(std::int64_t id) {
    const int row = model_->rowOf(id);
    if (row < 0) return;
    table_->selectRow(row);
    table_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
}

// Over the game's window, and wholly on its screen.
void RecordsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is placed only on its first showing; without a parent, its position is left to
    // the window system.
    if (placed_ || !parentWidget()) return;
    placed_ = true;
    const QRect over = parentWidget()->window()->frameGeometry();
    QRect mine = frameGeometry();
    mine.moveCenter(over.center());
    if (const QScreen* screen = parentWidget()->window()->screen()) {
        const QRect room = screen->availableGeometry();
        // The max() keeps clamp's upper bound from falling below the room's left edge, so a window
        // wider than the room stays at that edge.
        mine.moveLeft(std::clamp(mine.left(), room.left(), std::max(room.left(), room.right() - mine.width())));
        mine.moveTop(std::clamp(mine.top(), room.top(), std::max(room.top(), room.bottom() - mine.height())));
    }
    move(mine.topLeft());
}

std::optional<history::GameRecord> RecordsWindow::selectedGame() const {
    // With single selection, the list holds one row at most.
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    return model_->game(rows.front().row());
}

void RecordsWindow::updateButtons() {
    const bool chosen = selectedGame().has_value();
    replay_->setEnabled(chosen);
    save_->setEnabled(chosen);
    challenge_->setEnabled(chosen);
    // This is emitted on every call, even when the chosen state has not changed.
    emit selectionChanged(chosen);
}

// Reached from both the replay button and a double-click on a row.
void RecordsWindow::chooseReplay() {
    if (auto g = selectedGame()) {
        chosen_ = std::move(g);
        accept();
    }
}

}  // namespace zuneko::dialogs
