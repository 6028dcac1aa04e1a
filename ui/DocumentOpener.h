#pragma once
#include <QUrl>
#include <functional>

namespace zuneko::ui {

// Opens a document with the desktop's program for it and reports, later,
// whether that worked: `done(false)` when the opener could not start or
// ended with a failure (xdg-open exits non-zero when no program takes the
// file), `done(true)` when it ended well. It never waits for the opener: the
// window goes on answering meanwhile, and an opener that keeps running (a
// browser started in its place) is simply left to run and reports nothing.
using DocumentOpener = std::function<void(const QUrl& document, std::function<void(bool opened)> done)>;

// The desktop's opener: xdg-open found on PATH, run as a child process that
// outlives the game if it must; without xdg-open, Qt's own desktop services,
// whose answer comes at once.
void openWithDesktop(const QUrl& document, std::function<void(bool opened)> done);

}  // namespace zuneko::ui
