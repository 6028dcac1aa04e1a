#pragma once
#include <QObject>
#include <QWidget>
#include <QString>

#include "GameState.h"
#include "PlayMoments.h"
#include "WellCover.h"

class QLabel;
class QWidget;

namespace zuneko::ui {

using board::CoverText;
using board::WellCover;

// The game in words, for a screen reader: the well's accessible name says
// the state of play and its description the falling pair and the next one;
// the counters' names carry their captions; and each change of the state of
// play, each landing and each settle's points becomes the description of the
// window that has the keyboard, with the event that makes a screen reader
// speak it.
class PlayNarration : public QObject {
    Q_OBJECT
public:
    PlayNarration(QWidget& window, QWidget& well, QLabel& score, QLabel& erased, QLabel& level);

    // The window has followed the game: the words follow too.
    void follow(const GameState& state, WellCover cover, const CoverText& coverText);
    // A moment of the game, said at once.
    void tell(const play::PlayMoment& moment);
    // The counters' words (their numbers are the labels' texts).
    void countsChanged();
    // The last words said, for tests.
    const QString& lastSaid() const { return said_; }

    // The words themselves.
    static QString kindWords(std::uint8_t kind);
    static QString coverWords(WellCover cover, const CoverText& text);
    static QString pairWords(const GameState& state);
    static QString nextWords(const GameState& state);
    static QString levelWords(const GameState& state);
    static QString momentWords(const play::PlayMoment& moment);

private:
    void say(const QString& words);

    QWidget& window_;
    QWidget& well_;
    QLabel& score_;
    QLabel& erased_;
    QLabel& level_;
    WellCover cover_ = WellCover::None;
    bool followed_ = false;
    QString said_;
};

}  // namespace zuneko::ui
