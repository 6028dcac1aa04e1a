// zuneko: the title window for three seconds, then the game window.
#include "Fonts.h"
#include "MainWindow.h"
#include "SplashWindow.h"
#include "StartupTrace.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets a Wayland shell match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zuneko.Zuneko"));
    zuneko::ui::installFontSubstitutes();
    zuneko::ui::useJapaneseUiFont();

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
    if (!formkaba) {
        formkaba = std::make_unique<zuneko::ui::MainWindow>();
        formkaba->loadState();
    }
    formkaba->showAndActivate();  // laid out and drawn, with the keyboard focus
    app.setQuitOnLastWindowClosed(true);
    zuneko::app::traceStartup("main-shown");
    return app.exec();
}
