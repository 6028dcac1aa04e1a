#pragma once
#include <QString>
#include <QTimer>
#include <cstdint>

#include "Layout.h"
#include "PanelFonts.h"
#include "SideBand.h"

class QLabel;
class QWidget;

namespace zuneko::ui {

// The labels beside the well: "NEXT" over the preview (Label1), the score
// (Label2) and the count of balloons burst (Label3) with their captions
// (Label4, Label5), "+d²" beside the score for a moment after a settle that
// burst balloons (LabelGain), and "練習" below the count while a practice
// game is in play (LabelPractice); below them the demo's and the replay's
// band (SideBand). In full screen their words grow with the well.
class SidePanel {
public:
    // How long "+d²" stays beside the score after a settle.
    static constexpr int kSettleGainShownMs = 1500;

    explicit SidePanel(QWidget* parent);

    // Each label where the window's layout puts it.
    void layOut(const WindowLayout& layout);

    void showScore(std::int64_t value);
    void showErased(std::int64_t value);
    // "+gain" for a moment; nothing for no gain.
    void showGain(std::int64_t gain);
    void hideGain();
    void showPractice(bool shown);

    QLabel& score() { return *score_; }
    QLabel& erased() { return *erased_; }
    QLabel* practice() const { return practice_; }
    board::SideBand& sideBand() { return *sideBand_; }
    QString scoreText() const;
    QString erasedText() const;
    QString gainText() const;  // "" while nothing shows

private:
    QLabel* nextCaption_ = nullptr;        // "NEXT" over the preview
    QLabel* score_ = nullptr;              // the score
    QLabel* erased_ = nullptr;             // the erased count
    QLabel* scoreCaption_ = nullptr;       // "得点", the score's caption
    QLabel* erasedCaption_ = nullptr;      // "消した数", the erased count's caption
    QLabel* gain_ = nullptr;               // "+d²" for a moment after a settle with bursts
    QLabel* practice_ = nullptr;           // "練習" while a practice game is in play
    QTimer gainTimer_;                     // hides gain_
    board::SideBand* sideBand_ = nullptr;  // the demo's and the replay's band, beside the well
    PanelFonts fonts_;                     // the column's words, larger in full screen
};

}  // namespace zuneko::ui
