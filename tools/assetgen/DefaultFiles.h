#pragma once

#include <QByteArray>

namespace assetgen {

// The settings file shipped with the game: beginner, both options off, 30 ms
// between settle steps, the main window where it was first designed.
QByteArray defaultSettings();

// The ranking file of level 1 (advanced), 2 (intermediate) or 3 (beginner):
// a short ladder of modest scores that a first good game can climb.
QByteArray defaultRanking(int level);

}  // namespace assetgen
