#pragma once
#include <QDialog>
#include <QPixmap>

class QTimer;

namespace zuneko::dialogs {

// logoda: the borderless title window shown before anything else. Timer1
// runs from the window's creation and closes it after three seconds, so
// exec() returns then.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    QTimer* timer1() const { return timer1_; }

signals:
    // The first frame of the title has reached the screen (the start-up
    // benchmark times it).
    void firstFrameShown();
    // F5, the game's end key, pressed while the title shows: the player ends
    // the program before the game window has come.
    void endAsked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QPixmap fittedTitle(QSize window, qreal pixelRatio);

    QTimer* timer1_ = nullptr;
    QPixmap title_;
    bool painted_ = false;
};

}  // namespace zuneko::dialogs
