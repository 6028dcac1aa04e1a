#include "SplashWindow.h"

#include "AppPictures.h"
#include "TwipsPlacement.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace zuneko::dialogs {

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("logoda"));
    // Window lists show this; the player never sees a caption. It must not
    // read "zuneko" alone, which is the main window's.
    setWindowTitle(tr("zuneko 起動中"));
    placeWindow(this, 2790, 2355, 5940, 3735);
    title_ = fittedTitle(size(), devicePixelRatioF());

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(3000);
    // A coarse timer may fire up to 5% early; the title stays its full three
    // seconds, however busy the machine.
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &QDialog::accept);
    timer1_->start();
}

// The window is a little larger than the picture: it is stretched to the
// edges, so no strip of the window's own colour shows at the right and
// bottom. Stretched once, here, every paint is a plain copy; and scaling the
// image in one piece keeps out the painter's threaded scaling, whose helper
// threads and code would stay in the program long after this window.
QPixmap SplashWindow::fittedTitle(QSize window, qreal pixelRatio) {
    QImage picture = titlePicture().toImage();
    const QSize device = window * pixelRatio;
    if (picture.size() != device) picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(pixelRatio);
    return QPixmap::fromImage(std::move(picture));
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, title_);
    if (!painted_) {
        painted_ = true;
        // The frame reaches the screen once this handler has returned.
        QTimer::singleShot(0, this, [this] { emit firstFrameShown(); });
    }
}

// Only Timer1 ends the title window; Escape, which would close a dialog,
// does not cut the three seconds short.
void SplashWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit endAsked();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zuneko::dialogs
