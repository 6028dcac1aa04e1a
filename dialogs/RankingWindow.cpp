/*
 * Builds a read-only ranking window of framed labels: four headings, ten rows of place, name,
 * score and erased count taken from a RankTable, and a level line below. Each cell's label is kept
 * in rows_, which cell, cellText, nameRow and markEntered read; markEntered fills one row with a
 * highlight after construction.
 */
#include "RankingWindow.h"

#include <QCoreApplication>
#include <QLabel>

#include "DialogFont.h"
#include "TwipsPlacement.h"

namespace zuneko::dialogs {

namespace {

// Below the ten rows, one more line of the window: the level whose table it is.
constexpr int kLevelLineTop = 3990;
// One row step (360) below the level line's top closes the window.
constexpr int kWindowHeight = kLevelLineTop + 360;

QString levelName(char levelDigit) {
    switch (levelDigit) {
    case '1': return QCoreApplication::translate("zuneko::dialogs::RankingWindow", "上級");
    case '2': return QCoreApplication::translate("zuneko::dialogs::RankingWindow", "中級");
    // Any digit other than '1' or '2' is shown as 初級.
    default: return QCoreApplication::translate("zuneko::dialogs::RankingWindow", "初級");
    }
}

}  // namespace

RankingWindow::RankingWindow(const storage::RankTable& table, char levelDigit, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("得点"));
    const QFont font = dialogFont();
    placeWindow(this, 1140, 1515, 6765, kWindowHeight);

    auto heading = [&](const char* name, const QString& text, int left) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        placeLabel(label, left, 0);
        return label;
    };
    const QLabel* place = heading("zyunni", tr("順位"), 0);
    QLabel* name = heading("Label2", tr("名前"), 720);
    // A wider word for the place than 順位 (as in English) would run into the
    // name's: the name's heading then starts a space after it.
    const int gap = place->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Say the place heading ends at 700 and a space is 60 wide: 760 reaches the name heading at
    // 720, so it moves to 761.
    if (place->geometry().right() + gap >= name->x()) name->move(place->geometry().right() + gap + 1, name->y());
    heading("Label3", tr("得点"), 3120);
    heading("Label4", tr("消した数"), 5640);

    // Each row j has its place (Labnan(j)), name (Label1(j)), score
    // (Labtoku(j)) and erased count (Labkesi(j)).
    struct ColumnPlace {
        const char* name;
        int left, width;
        Qt::Alignment align;
    };
    const ColumnPlace columns[4] = {{"Labnan", 0, 615, Qt::AlignCenter},
                                    {"Label1", 600, 2535, Qt::AlignRight | Qt::AlignVCenter},
                                    {"Labtoku", 3120, 2535, Qt::AlignRight | Qt::AlignVCenter},
                                    {"Labkesi", 5640, 1095, Qt::AlignRight | Qt::AlignVCenter}};
    // Reads table[0] to table[9], so the table must hold at least ten rows.
    for (int j = 0; j < 10; ++j) {
        const storage::RankRow& row = table[j];
        const QString texts[4] = {QString::number(j + 1), QString::fromStdString(row.name),
                                  QString::fromStdString(row.score), QString::fromStdString(row.erased)};
        for (int c = 0; c < 4; ++c) {
            auto* label = new QLabel(this);
            // Object names join the column's name and the row, e.g. Labtoku(3) for the fourth
            // row's score.
            label->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(columns[c].name)).arg(j));
            label->setTextFormat(Qt::PlainText);  // "<b>" in a name is three characters, not bold
            label->setFont(font);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setAlignment(columns[c].align);
            // Row j's top is 360 + 360 * j: row 9 starts at 3600 and ends at 3945, before the
            // level line at 3990.
            placeControl(label, columns[c].left, 360 + 360 * j, columns[c].width, 345);
            // Elided only after placeControl, since the contents width comes from the label's
            // placed size; the full text becomes the tooltip when shortened.
            const QString shown =
                label->fontMetrics().elidedText(texts[c], Qt::ElideRight, label->contentsRect().width());
            label->setText(shown);
            if (shown != texts[c]) label->setToolTip(texts[c]);
            rows_[j][c] = label;
        }
        // Given the full texts, not the elided ones, so a screen reader hears whole names.
        nameRow(j, texts);
    }

    level_ = new QLabel(tr("レベル：%1").arg(levelName(levelDigit)), this);
    level_->setObjectName(QStringLiteral("LabelLevel"));
    level_->setFont(font);
    placeLabel(level_, 120, kLevelLineTop);
}

// A screen reader reads the table a row at a time: the place says the whole
// row, and each cell says its column.
void RankingWindow::nameRow(int row, const QString (&texts)[4]) {
    // Trimmed so blanks around a value are not read out; an empty name is read as 記録なし.
    const QString name = texts[1].trimmed(), score = texts[2].trimmed(), erased = texts[3].trimmed();
    rows_[row][Place]->setAccessibleName(
        tr("%1位 %2 得点 %3 消した数 %4").arg(texts[0], name.isEmpty() ? tr("記録なし") : name, score, erased));
    rows_[row][Name]->setAccessibleName(tr("名前 %1").arg(name));
    rows_[row][Score]->setAccessibleName(tr("得点 %1").arg(score));
    rows_[row][Erased]->setAccessibleName(tr("消した数 %1").arg(erased));
}

QString RankingWindow::levelLine() const { return level_->text(); }

QString RankingWindow::cellText(int row, Column column) const {
    const QLabel* label = cell(row, column);
    return label ? label->text() : QString();
}

QLabel* RankingWindow::cell(int row, Column column) const {
    // Out-of-range rows give null, which cellText turns into an empty string.
    if (row < 0 || row >= 10) return nullptr;
    return rows_[row][column];
}

void RankingWindow::markEntered(int row) {
    if (row < 0 || row >= 10) return;
    // Only entered_ is replaced; a row marked before keeps its colours.
    entered_ = row;
    for (QLabel* label : rows_[row]) {
        QPalette look = label->palette();
        look.setColor(QPalette::Window, QColor(255, 236, 140));
        look.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(look);
        // Without auto fill the label would not paint the Window colour behind its text.
        label->setAutoFillBackground(true);
    }
}

}  // namespace zuneko::dialogs
