#include "SplashWindow.h"

#include "AppPictures.h"
#include "StartupTrace.h"
#include "TwipsPlacement.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace zuneko::dialogs {

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), title_(titlePicture()) {
    setObjectName(QStringLiteral("logoda"));
    // Window lists show this; the player never sees a caption. It must not
    // read "zuneko" alone, which is the main window's.
    setWindowTitle(QStringLiteral("zuneko 起動中"));
    placeWindow(this, 2790, 2355, 5940, 3735);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(3000);
    connect(timer1_, &QTimer::timeout, this, &QDialog::accept);
    timer1_->start();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The window is a little larger than the picture: stretch it to the edges
    // so no strip of the window's own colour shows at the right and bottom.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), title_);
    if (!painted_) {
        painted_ = true;
        // The frame reaches the screen once this handler has returned.
        QTimer::singleShot(0, this, [] { traceStartup("splash-shown"); });
    }
}

// Only Timer1 ends the title window; Escape, which would close a dialog,
// does not cut the three seconds short.
void SplashWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zuneko::dialogs
