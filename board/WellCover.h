#pragma once
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include "PlayControl.h"

namespace zuneko::board {

// What lies over the well besides the blocks, by state of play:
// - Idle: a band "F2 でスタート" across the well;
// - Paused: the whole well covered, so that a stopped clock gives no time
//   to study the pieces, with "一時停止中" and "F3 で再開";
// - Over: a band at the well's vertical centre with "ゲームオーバー" and
//   "F2 で片付け", until the abort clears the board;
// - Running: nothing;
// - a demo game of the computer player: a band with "デモ" and
//   "何かキーを押すと終了" (not a state of play: the demo sets it);
// - a replay being watched: a band whose words the replay gives (CoverText).
// The demo's and the replay's bands lie beside the well (SideBand), so that
// every row of it stays in view, the entry rows above all.
enum class WellCover { None, StartBand, PauseCover, GameOverBand, DemoBand, ReplayBand };

// The words of a cover whose words change (the replay band's).
struct CoverText {
    QString title;
    QString hint;
    bool operator==(const CoverText&) const = default;
};

WellCover wellCoverFor(play::Play play);

// Rows of the well a band takes: the Over band four rows across the centre
// (rows 8 to 11), the Idle band three (half a row above row 9 to half a row
// below row 10).
inline constexpr double kGameOverBandTopRow = 8.0;
inline constexpr double kGameOverBandRows = 4.0;
inline constexpr double kStartBandTopRow = 8.5;
inline constexpr double kStartBandRows = 3.0;

// The fills, none of them black, so that a cover always shows as one.
inline constexpr QRgb kPauseCoverColour = 0xff34486e;    // slate blue
inline constexpr QRgb kGameOverBandColour = 0xffa01e28;  // deep red
inline constexpr QRgb kStartBandColour = 0xff146478;     // deep teal
inline constexpr QRgb kDemoBandColour = 0xff5a3278;      // plum
inline constexpr QRgb kReplayBandColour = 0xc8286446;    // pine green, see-through

// Whether the cover lies beside the well rather than over it.
inline bool besideWell(WellCover cover) { return cover == WellCover::DemoBand || cover == WellCover::ReplayBand; }
// A cover's fill and its words in the language shown (a replay's are given).
QRgb coverFill(WellCover cover);
CoverText coverWords(WellCover cover, const CoverText& given = {});

// A cover drawn for one size of the well: where it goes and what it looks
// like there, in device pixels. An empty picture for WellCover::None.
struct CoverPicture {
    QPoint at;
    QImage image;  // opaque where the cover lies
};

// The cover for a well `wellPx` device pixels large whose cells are
// `cellPx` device pixels square; an empty picture for a cover beside the well.
CoverPicture drawCover(WellCover cover, QSize wellPx, int cellPx, const CoverText& text = {});

}  // namespace zuneko::board
