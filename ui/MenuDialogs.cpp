/*
 * Opens the game's small windows as modal windows through the host, and after each one closes it
 * hands the keyboard back to the game window. The name entry and the ranking windows are placed
 * beside the well, using the well's cell size. The name entry takes the score and erased count
 * from the session state. When a name is recorded, the session's chronicle is told.
 */
#include "MenuDialogs.h"

#include <QApplication>

#include "AboutBox.h"
#include "BesideWell.h"
#include "GameChronicle.h"
#include "IntervalDialog.h"
#include "NameEntryWindow.h"
#include "RankingWindow.h"
#include "Session.h"
#include "WellSurface.h"
#include "WindowHost.h"

namespace zuneko::ui {

MenuDialogs::MenuDialogs(WindowHost& host, play::Session& session, board::WellSurface& e1)
    : host_(host), session_(session), e1_(e1) {}

void MenuDialogs::askName(char levelDigit) {
    // The game can end while a menu is open; left open, the menu would keep
    // the keys, and the letters of the name would pick its items.
    for (QWidget* popup = QApplication::activePopupWidget(); popup && popup->close();
         popup = QApplication::activePopupWidget()) {
    }
    const GameState& state = session_.state();
    dialogs::NameEntryWindow nameEntry(levelDigit, state.score, state.erased, &host_.widget());
    // The name entry opens its ranking window through this runner, so that nested window is run by
    // the host just like this one.
    nameEntry.setModalRunner([this](QDialog& dialog) { return host_.runModal(dialog); });
    moveBesideWell(nameEntry, e1_, e1_.cellPixels());
    host_.runModal(nameEntry);
    // Only a name that was recorded reaches the chronicle; closing the window without recording
    // leaves it untouched.
    if (nameEntry.recorded())
        session_.chronicle()->enteredRanking(nameEntry.enteredName().toStdString(), nameEntry.enteredPlace());
    host_.takeFocusBack();
}

void MenuDialogs::showRanking(const storage::RankTable& table) {
    dialogs::RankingWindow ranking(table, levelDigit(session_.state()), &host_.widget());
    moveBesideWell(ranking, e1_, e1_.cellPixels());
    host_.runModal(ranking);
    host_.takeFocusBack();
}

std::optional<std::int32_t> MenuDialogs::askInterval(std::int32_t animInterval) {
    dialogs::IntervalDialog intervalDialog(animInterval, &host_.widget());
    host_.runModal(intervalDialog);
    host_.takeFocusBack();
    // This is read after the dialog has closed; it is empty when no new interval was stored.
    return intervalDialog.chosenInterval();
}

void MenuDialogs::showAbout() {
    dialogs::AboutBox about(&host_.widget());
    host_.runModal(about);
    host_.takeFocusBack();
}

}  // namespace zuneko::ui
