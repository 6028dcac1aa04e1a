// zuneko: the title window for three seconds, then the game window.
#include "EndOnSignals.h"
#include "Fonts.h"
#include "MainWindow.h"
#include "Options.h"
#include "SplashWindow.h"
#include "StartupTrace.h"
#include "Translations.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets a Wayland shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zuneko.Zuneko"));
    zuneko::ui::installFontSubstitutes();
    zuneko::ui::useJapaneseUiFont();
    // The language of every window; a change in the options menu holds from the next start.
    zuneko::ui::installTranslations(zuneko::options::loadLanguage());

    // SIGTERM, SIGHUP and SIGINT end the program as F5 does. During the title
    // window nothing is loaded yet, so nothing needs saving.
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
        logoda.exec();
    }
    if (endOnSignals.requested()) return 0;

    if (!formkaba) {
        formkaba = std::make_unique<zuneko::ui::MainWindow>();
        formkaba->loadState();
    }
    // The window's close writes the settings, as F5 does; any small window
    // still open closes with the program.
    endOnSignals.onEnd([&formkaba] {
        formkaba->close();
        QCoreApplication::exit(0);
    });
    formkaba->showAndActivate();  // laid out and drawn, with the keyboard focus
    app.setQuitOnLastWindowClosed(true);
    zuneko::app::traceStartup("main-shown");
    return app.exec();
}
