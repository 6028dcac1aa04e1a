#include "OptionsControl.h"

#include <QMenuBar>

#include "ClapSound.h"
#include "GuideDrawing.h"
#include "OptionsMenu.h"
#include "Session.h"
#include "WellSurface.h"
#include "WindowHost.h"

namespace zuneko::ui {

OptionsControl::OptionsControl(QMenuBar& menuBar, QWidget& window, WindowHost& host, play::Session& session,
                               board::WellSurface& e1, sound::ClapSound& clap)
    : host_(host), session_(session), e1_(e1) {
    menu_ = new OptionsMenu(menuBar, window);
    menu_->setModalRunner([this](QDialog& dialog) { return host_.runModal(dialog); });
    menu_->setMessageShower([this](QWidget* parent, const QString& text) { host_.showMessage(parent, text); });
    // The key window is a small window like the others: a running game pauses.
    menu_->setBeforeDialog([this] {
        session_.control().interlude();
        host_.followState();
    });
    connect(menu_, &OptionsMenu::guideChanged, this, &OptionsControl::refreshGuide);
    connect(menu_, &OptionsMenu::soundChanged, this, [this, &clap](bool on) {
        // A game under way gets its clap ready at once, not at its next burst.
        if (on && session_.control().play() != play::Play::Idle) clap.prepare();
    });
    connect(menu_, &OptionsMenu::cuesChanged, this, [&clap](bool on) { clap.setCuesWanted(on); });
}

void OptionsControl::load() {
    menu_->load();
    refreshGuide();
}

void OptionsControl::refreshGuide() {
    const bool shown = menu_->options().landingGuide && !host_.guest();
    e1_.setGuide(shown ? board::guideMarksFor(session_.state()) : board::GuideMarks{});
}

bool OptionsControl::fullScreenWanted() const { return menu_->options().fullScreen; }

}  // namespace zuneko::ui
