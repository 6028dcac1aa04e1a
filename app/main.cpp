// zuneko: the title window for three seconds, then the game window.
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

    // Between the title window and the game window no window is open; that
    // must not end the program.
    app.setQuitOnLastWindowClosed(false);
    {
        zuneko::dialogs::SplashWindow logoda;
        QObject::connect(&logoda, &zuneko::dialogs::SplashWindow::firstFrameShown,
                         [] { zuneko::app::traceStartup("splash-shown"); });
        logoda.exec();
    }

    zuneko::ui::MainWindow formkaba;
    formkaba.loadState();        // board, first preview pair, stored settings
    formkaba.showAndActivate();  // laid out and drawn, with the keyboard focus
    app.setQuitOnLastWindowClosed(true);
    zuneko::app::traceStartup("main-shown");
    return app.exec();
}
