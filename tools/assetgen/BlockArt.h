#pragma once

#include <QColor>
#include <QImage>

class QPainter;

namespace assetgen {

// The block pictures: 64 x 64 pixels on the black of the well.
inline constexpr int kBlockSize = 64;

// The four colours of balloon kinds 1-4; dart kind k+4 wears the colour of kind k.
struct BlockHue {
    QColor light;  // lit side, highlights
    QColor base;   // the colour a player names
    QColor dark;   // shaded side
    QColor deep;   // rim and knot
    QColor mark;   // the kind's mark: pale on the dark colours, dark on yellow
};
BlockHue blockHue(int kind);

// Clockwise angle in degrees from "up" of a flight direction 1-8
// (1 up, 2 right, 3 down, 4 left, 5 up-left, 6 up-right, 7 down-right, 8 down-left).
double flightAngle(int dir);

// The shapes themselves, for the icon as well: a balloon in a 64 x 64 box from
// the origin, and a dart pointing up, centred on the origin, 60 units long.
// With a kind (1-8) the balloon's skin or the dart's fins wear its mark.
void paintBalloon(QPainter& p, const BlockHue& hue, int markKind = 0);
void paintDart(QPainter& p, const BlockHue& hue, int markKind = 0);

// Balloon of kind 1-4.
QImage balloonPicture(int kind);

// Dart of kind 5-8 with its point towards flight direction `dir` (1-8).
QImage dartPicture(int kind, int dir);

}  // namespace assetgen
