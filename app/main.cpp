// zuneko: the title window for three seconds, then the game window.
#include "EndOnSignals.h"
#include "Fonts.h"
#include "MainWindow.h"
#include "Options.h"
#include "SplashWindow.h"
#include "StartupTrace.h"
#include "Translations.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>

namespace {

// The game window while the program runs, for the end of the process: a lost
// display ends it from within Qt (exit), past the window's close.
zuneko::ui::MainWindow* runningWindow = nullptr;

void keepGameAtExit() {
    if (runningWindow) runningWindow->keepGame();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets a Wayland shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zuneko.Zuneko"));
    zuneko::ui::installFontSubstitutes();
    zuneko::ui::useJapaneseUiFont();
    // The language of every window; a change in the options menu holds from the next start.
    zuneko::ui::installTranslations(zuneko::options::loadLanguage());

    // SIGTERM, SIGHUP and SIGINT end the program as F5 does. During the title
    // window the game window may have taken the kept game already: it is
    // kept again before the program ends.
    zuneko::ui::EndOnSignals endOnSignals;
    endOnSignals.onEnd([] { QCoreApplication::exit(0); });

    // Between the title window and the game window no window is open; that
    // must not end the program.
    app.setQuitOnLastWindowClosed(false);
    std::unique_ptr<zuneko::ui::MainWindow> formkaba;
    {
        zuneko::dialogs::SplashWindow logoda;
        // The game window is made while the title shows, once the title is
        // on the screen, so that it is ready the moment the title goes.
        QObject::connect(&logoda, &zuneko::dialogs::SplashWindow::firstFrameShown, &logoda, [&formkaba] {
            zuneko::app::traceStartup("splash-shown");
            if (formkaba) return;
            formkaba = std::make_unique<zuneko::ui::MainWindow>();
            formkaba->loadState();  // board, first preview pair, stored settings
        });
        // A slow start (a large scale, a busy machine) can still show the
        // title when the player presses F5: that ends the program too.
        bool endAsked = false;
        QObject::connect(&logoda, &zuneko::dialogs::SplashWindow::endAsked, &logoda, [&logoda, &endAsked] {
            endAsked = true;
            logoda.reject();
        });
        logoda.exec();
        if (endAsked) return 0;
    }
    if (endOnSignals.requested()) {
        if (formkaba) formkaba->keepGame();
        return 0;
    }

    if (!formkaba) {
        formkaba = std::make_unique<zuneko::ui::MainWindow>();
        formkaba->loadState();
    }
    // The window's close writes the settings and keeps the game under way,
    // as F5 does; any small window still open closes with the program.
    endOnSignals.onEnd([&formkaba] {
        formkaba->close();
        QCoreApplication::exit(0);
    });
    formkaba->showAndActivate();  // laid out and drawn, with the keyboard focus
    app.setQuitOnLastWindowClosed(true);
    zuneko::app::traceStartup("main-shown");
    // The close keeps the game under way; a lost display ends the process
    // without it, so the end of the process keeps it then.
    runningWindow = formkaba.get();
    std::atexit(keepGameAtExit);
    // `zuneko FILE` (and the desktop's "open with"): the replay file plays in
    // the well once the window is up. Each start is a copy of its own: a
    // second copy started with a file plays it beside the first.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        const QString file = arguments.at(1);
        QTimer::singleShot(0, formkaba.get(), [&formkaba, file] { formkaba->openReplayFile(file); });
    }
    const int status = app.exec();
    runningWindow = nullptr;
    return status;
}
