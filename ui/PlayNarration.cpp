/*
 * Turns the game into words for a screen reader. Static word builders make the texts. follow
 * rewrites the well's accessible name and description and the level label after each tick, and
 * speaks a change of cover; tell speaks single moments; countsChanged renames the counters.
 * Speaking means putting the words in the keyboard window's accessible description.
 */
#include "PlayNarration.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "Game.h"

namespace zuneko::ui {

namespace {

// Looked up in the WellCover translation context, so spoken cover words match the text drawn on
// the well's cover.
QString coverText(const char* text) { return QCoreApplication::translate("zuneko::ui::WellCover", text); }

// Columns and heights as a player counts them: from 1, the floor row 1.
int shownColumn(int column) { return column + 1; }
// Heights count from 1 in the same way: a pair on the floor row, height 0, is said as 1.
int shownHeight(int height) { return height + 1; }

// Qt tells the screen reader of every name or description set, changed or
// not; the well's words are set after each tick, and change far less often.
void nameIfNew(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
}
void descriptionIfNew(QWidget& widget, const QString& description) {
    if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

}  // namespace

PlayNarration::PlayNarration(QWidget& window, QWidget& well, QLabel& score, QLabel& erased, QLabel& level)
    : QObject(&window), window_(window), well_(well), score_(score), erased_(erased), level_(level) {
    // This first name stands only until the first follow replaces it with the state of play.
    well_.setAccessibleName(tr("井戸"));
    // Gives the counter labels their captioned names at once, from whatever text they hold now.
    countsChanged();
}

QString PlayNarration::kindWords(std::uint8_t kind) {
    if (isBalloon(kind)) return tr("風船%1").arg(kind);
    // A dart's number is its kind less 4.
    if (isDart(kind)) return tr("矢%1").arg(kind - 4);
    return tr("空き");
}

QString PlayNarration::coverWords(WellCover cover, const CoverText& text) {
    switch (cover) {
    case WellCover::StartBand: return tr("開始前。%1").arg(coverText("F2 でスタート"));
    case WellCover::PauseCover: return tr("%1。%2").arg(coverText("一時停止中"), coverText("F3 で再開"));
    case WellCover::GameOverBand: return tr("%1。%2").arg(coverText("ゲームオーバー"), coverText("F2 で片付け"));
    case WellCover::DemoBand: return tr("%1。%2").arg(coverText("デモ"), coverText("何かキーを押すと終了"));
    case WellCover::ReplayBand: return tr("リプレイ。%1 %2").arg(text.title, text.hint);
    case WellCover::None: break;
    }
    return tr("プレイ中");
}

QString PlayNarration::pairWords(const GameState& state) {
    if (state.pairActive == 0) return tr("落下中のペアなし");
    // Positions are clamped into the board, so a stray pos1 or pos2 reads the first or last cell
    // rather than past the array.
    const auto kindAt = [&state](int index) { return state.board[std::clamp(index, 0, kLastIndex)].kind; };
    return tr("落下中: %1と%2、%3列、高さ%4")
        .arg(kindWords(kindAt(state.pos1)), kindWords(kindAt(state.pos2)))
        .arg(shownColumn(play::pairColumn(state)))
        .arg(shownHeight(play::pairHeight(state)));
}

QString PlayNarration::nextWords(const GameState& state) {
    return tr("次: %1と%2").arg(kindWords(state.nextPair[0].kind), kindWords(state.nextPair[1].kind));
}

QString PlayNarration::levelWords(const GameState& state) {
    // Any level that is neither advanced nor intermediate is said as beginner.
    switch (markedLevel(state)) {
    case kLevelAdvanced: return tr("上級");
    case kLevelIntermediate: return tr("中級");
    default: return tr("初級");
    }
}

QString PlayNarration::momentWords(const play::PlayMoment& moment) {
    using play::Moment;
    switch (moment.what) {
    case Moment::landed: return tr("着地 %1列 高さ%2").arg(shownColumn(moment.column)).arg(shownHeight(moment.height));
    case Moment::settled:
        if (moment.burst == 0) return tr("消えた風船なし");
        return tr("%1個消えて %2点").arg(moment.burst).arg(moment.points);
    case Moment::spedUp: return tr("スピードアップ");
    case Moment::gameOver: return coverText("ゲームオーバー");
    // These moments have no words: momentWords returns an empty string, and tell stays silent for
    // them.
    case Moment::moved:
    case Moment::turned:
    case Moment::refused:
    case Moment::burstStep: break;
    }
    return {};
}

void PlayNarration::follow(const GameState& state, WellCover cover, const CoverText& text) {
    const QString stateWords = coverWords(cover, text);
    nameIfNew(well_, tr("井戸: %1").arg(stateWords));
    QString pair = pairWords(state);
    if (cover == WellCover::PauseCover) pair.clear();  // hidden under the cover
    // While paused, both the falling pair and the next pair are kept out of the description, which
    // ends up empty.
    const QString next = cover == WellCover::PauseCover ? QString() : nextWords(state);
    // Without a pair only the next pair is described, so there is no dangling separator.
    descriptionIfNew(well_, pair.isEmpty() ? next : tr("%1。%2").arg(pair, next));
    const QString level = tr("レベル %1").arg(levelWords(state));
    if (level_.text() != level) level_.setText(level);
    // The first follow sets the words silently. After that only a change of cover is spoken, not
    // every tick.
    if (followed_ && cover != cover_) say(stateWords);
    cover_ = cover;
    followed_ = true;
}

void PlayNarration::tell(const play::PlayMoment& moment) {
    const QString words = momentWords(moment);
    if (!words.isEmpty()) say(words);
}

void PlayNarration::countsChanged() {
    nameIfNew(score_, tr("得点 %1").arg(score_.text()));
    nameIfNew(erased_, tr("消した数 %1").arg(erased_.text()));
}

// The window with the keyboard takes the words as its description; the same
// words twice in a row are still said twice.
void PlayNarration::say(const QString& words) {
    said_ = words;
    // A new description already notifies the screen reader. Identical words need the explicit
    // DescriptionChanged event below to be spoken again.
    if (window_.accessibleDescription() != words) return window_.setAccessibleDescription(words);
    QAccessibleEvent changed(&window_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace zuneko::ui
