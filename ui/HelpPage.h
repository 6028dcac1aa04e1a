#pragma once
#include <QObject>
#include <QUrl>
#include <functional>

#include "DocumentOpener.h"

namespace zuneko::play {
class GameMenu;
}

namespace zuneko::ui {

class WindowHost;

// "目次(&M)": the help page of the language in force, ReadMe.html of the
// current folder, handed to the desktop's program for it; where none opens
// it, a message says where the file is.
class HelpPage : public QObject {
    Q_OBJECT
public:
    HelpPage(WindowHost& host, play::GameMenu& menu);

    // Opens a document with the desktop's program for it, answering later
    // whether it could.
    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }
    // The same with an answer at once: false when no program opened it.
    void setDocumentOpener(std::function<bool(const QUrl&)> opener);
    // Returns at once; the game stays paused whether it opened or not.
    void open();

private:
    WindowHost& host_;
    play::GameMenu& menu_;
    DocumentOpener openDocument_ = &openWithDesktop;
};

}  // namespace zuneko::ui
