#pragma once
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace zuneko::ui {

// The fonts of the words beside the well, kept as first set, so that they
// can be drawn larger with the well (full screen) and back again.
class PanelFonts {
public:
    void add(QWidget* widget) { fonts_.push_back({widget, widget->font()}); }
    // Every widget's first font, `scale` times as large.
    void scale(double scale);

private:
    struct Kept {
        QPointer<QWidget> widget;
        QFont font;
    };
    std::vector<Kept> fonts_;
};

}  // namespace zuneko::ui
