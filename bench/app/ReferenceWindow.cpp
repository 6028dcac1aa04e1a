// bench_reference_window: a bare Qt Widgets program, the yardstick of
// bench_startup: a main window with a menu bar and a label, nothing else.
// With ZUNEKO_TRACE_STARTUP set it prints the same "zuneko-trace EVENT NS"
// lines as the game: "first-drawn" when its window has been drawn for the
// first time, "main-shown" once it has been shown.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void trace(const char* event) {
    if (!std::getenv("ZUNEKO_TRACE_STARTUP")) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "zuneko-trace %s %lld\n", event,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (drawn_) return;
        drawn_ = true;
        // The frame reaches the screen once this handler has returned.
        QTimer::singleShot(0, this, [] { trace("first-drawn"); });
    }

private:
    bool drawn_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("reference"));
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Game"));
    game->addAction(QStringLiteral("&Start"));
    game->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    window.setCentralWidget(new QLabel(QStringLiteral("A label"), &window));
    window.resize(300, 400);
    window.show();
    trace("main-shown");
    return app.exec();
}
