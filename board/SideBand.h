#pragma once
#include <QWidget>

#include "WellCover.h"

namespace zuneko::board {

// The demo's and the replay's band, in the column beside the well, so that
// the whole well stays in view: the band's fill with a light rule at the top
// and the bottom, its title in bold and its hint below, both wrapped to the
// column's width.
class SideBand : public QWidget {
    Q_OBJECT
public:
    explicit SideBand(QWidget* parent = nullptr);

    // Shown with the cover's fill and words for a cover beside the well,
    // hidden for any other.
    void showCover(WellCover cover, const CoverText& words);
    const CoverText& words() const { return words_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb fill_ = 0;
    CoverText words_;
};

}  // namespace zuneko::board
