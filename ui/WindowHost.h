#pragma once
#include <QString>

class QAction;
class QDialog;
class QWidget;

namespace zuneko::board {
class Guest;
}

namespace zuneko::ui {

// What the parts of the game window (the records, the challenge, the
// options, ...) ask of the window that holds them: to follow the state after
// a change, to show a small window or a message and take the keyboard back
// after it, and to lend the well to a guest (a replay, the demo).
class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual QWidget& widget() = 0;
    virtual void followState() = 0;
    virtual void takeFocusBack() = 0;
    virtual int runModal(QDialog& dialog) = 0;
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // A menu item by name: "start", "zyou", ...
    virtual QAction* action(const QString& name) const = 0;

    // The guest that has the well, if any.
    virtual board::Guest* guest() const = 0;
    // A guest takes the well (its band over it, the game's items off) and
    // gives it back.
    virtual void hostGuest(board::Guest& guest) = 0;
    virtual void endGuest() = 0;
};

}  // namespace zuneko::ui
