// zuneko: the title window for three seconds, then the game window.
#include "EndOnSignals.h"
#include "Fonts.h"
#include "MainWindow.h"
#include "SplashWindow.h"
#include "StartupTrace.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets a Wayland shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zuneko.Zuneko"));
    zuneko::ui::installFontSubstitutes();

    // SIGTERM, SIGHUP and SIGINT end the program as F5 does. During the title
    // window nothing is loaded yet, so nothing needs saving.
    zuneko::ui::EndOnSignals endOnSignals;
    endOnSignals.onEnd([] { QCoreApplication::exit(0); });

    // Between the title window and the game window no window is open; that
    // must not end the program.
    app.setQuitOnLastWindowClosed(false);
    {
        zuneko::dialogs::SplashWindow logoda;
        QObject::connect(&logoda, &zuneko::dialogs::SplashWindow::firstFrameShown,
                         [] { zuneko::app::traceStartup("splash-shown"); });
        logoda.exec();
    }
    if (endOnSignals.requested()) return 0;

    zuneko::ui::MainWindow formkaba;
    formkaba.loadState();        // board, first preview pair, stored settings
    // The window's close writes the settings, as F5 does; any small window
    // still open closes with the program.
    endOnSignals.onEnd([&formkaba] {
        formkaba.close();
        QCoreApplication::exit(0);
    });
    formkaba.showAndActivate();  // laid out and drawn, with the keyboard focus
    app.setQuitOnLastWindowClosed(true);
    zuneko::app::traceStartup("main-shown");
    return app.exec();
}
