// The small windows on the offscreen platform: the interval dialog's buttons,
// the About box and the title window's timer.
#include "AboutBox.h"
#include "AppPictures.h"
#include "IntervalDialog.h"
#include "SplashWindow.h"

#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zuneko::dialogs;

namespace {
QPushButton* buttonOf(QWidget* window, const char* name) {
    auto* b = window->findChild<QPushButton*>(QLatin1String(name));
    if (!b) qFatal("no button %s", name);
    return b;
}
}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void intervalDialogShowsTheIntervalInSeconds_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard") << 30 << ".03";
        QTest::newRow("whole second") << 1000 << "1";
        QTest::newRow("zero") << 0 << "0";
    }
    void intervalDialogShowsTheIntervalInSeconds() {
        QFETCH(int, ms);
        QFETCH(QString, text);
        IntervalDialog dialog(ms);
        QCOMPARE(dialog.textBox()->text(), text);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("移動間隔の設定"));
    }

    // Each way out of the dialog, with what it leaves in chosenInterval().
    void intervalDialogButtons_data() {
        QTest::addColumn<QString>("typed");  // empty: leave the box as filled
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("stored");  // -1: nothing stored
        QTest::newRow("O.K unchanged") << QString() << QStringList{"Command1"} << 30;
        QTest::newRow("O.K edited") << "1.5" << QStringList{"Command1"} << 1500;
        QTest::newRow("O.K full-width digits") << "０．５" << QStringList{"Command1"} << 500;
        QTest::newRow("標準 then O.K") << "2" << QStringList{"Command3", "Command1"} << 30;
        QTest::newRow("Cancel") << "2" << QStringList{"Command2"} << -1;
        QTest::newRow("標準 then Cancel") << "2" << QStringList{"Command3", "Command2"} << -1;
    }
    void intervalDialogButtons() {
        QFETCH(QString, typed);
        QFETCH(QStringList, clicks);
        QFETCH(int, stored);
        IntervalDialog dialog(30);
        dialog.show();
        if (!typed.isEmpty()) dialog.textBox()->setText(typed);
        for (const QString& name : clicks) QTest::mouseClick(buttonOf(&dialog, qPrintable(name)), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        if (stored < 0) {
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.chosenInterval().has_value());
        } else {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.chosenInterval(), std::optional<std::int32_t>(stored));
        }
    }

    void standardOnlyFillsTheBox() {
        IntervalDialog dialog(500);
        dialog.show();
        QTest::mouseClick(buttonOf(&dialog, "Command3"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.textBox()->text(), QStringLiteral("0.03"));
        QVERIFY(!dialog.chosenInterval().has_value());
    }

    void closeControlLeavesTheIntervalAlone() {
        IntervalDialog dialog(30);
        dialog.show();
        dialog.textBox()->setText(QStringLiteral("9"));
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.chosenInterval().has_value());
    }

    // Text that is no number of seconds from 0 up is refused with a message
    // that says why; the dialog stays open with the text, and a corrected
    // value is then taken.
    void badTextIsRefusedAndTheDialogStaysOpen_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");  // a word of the message
        // clang-format off
        QTest::newRow("beyond 32 bits") << "9999999" << "5 秒まで";
        QTest::newRow("seconds for milliseconds") << "1000" << "5 秒まで";
        QTest::newRow("exponent") << "1e3" << "5 秒まで";
        QTest::newRow("letters") << "abc" << "読めません";
        QTest::newRow("empty") << "" << "読めません";
        QTest::newRow("a number and more") << "0.5秒" << "読めません";
        QTest::newRow("negative") << "-1" << "マイナス";
        QTest::newRow("full-width minus") << "－０．５" << "マイナス";
        // clang-format on
    }
    void badTextIsRefusedAndTheDialogStaysOpen() {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        IntervalDialog dialog(30);
        dialog.show();
        dialog.textBox()->setText(typed);
        QTest::mouseClick(buttonOf(&dialog, "Command1"), Qt::LeftButton);

        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.chosenInterval().has_value());
        QCOMPARE(dialog.textBox()->text(), typed);
        auto* message = dialog.findChild<QMessageBox*>();
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->windowTitle(), QStringLiteral("zuneko"));
        QCOMPARE(message->icon(), QMessageBox::NoIcon);
        QVERIFY2(message->text().contains(said), qPrintable(message->text()));
        message->accept();

        dialog.textBox()->setText(QStringLiteral("2"));
        QTest::mouseClick(buttonOf(&dialog, "Command1"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.chosenInterval(), std::optional<std::int32_t>(2000));
    }

    void aboutBoxClosesWithItsButton() {
        AboutBox about;
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("Form2"));
        auto* version = about.findChild<QLabel*>(QStringLiteral("Label2"));
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("zuneko Ver1.02"));
        auto* icon = about.findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(icon && !icon->pixmap().isNull());  // a plain square when icon.bmp is missing
        QTest::mouseClick(buttonOf(&about, "Command1"), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    // Timer1 runs from the window's creation; its tick ends exec().
    void splashClosesOnItsTimer() {
        SplashWindow logoda;
        QVERIFY(logoda.timer1()->isActive());
        QCOMPARE(logoda.timer1()->interval(), 3000);
        QCOMPARE(logoda.timer1()->timerType(), Qt::PreciseTimer);  // never a coarse early tick
        QVERIFY(logoda.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(logoda.windowTitle() != QStringLiteral("zuneko"));  // the main window is found by that title

        logoda.timer1()->setInterval(20);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, &logoda, [&logoda] { logoda.done(-1); });
        watchdog.start(5000);
        QCOMPARE(logoda.exec(), int(QDialog::Accepted));
    }

    // The title picture reaches every edge of its window (the window is larger
    // than the picture): the corners show the picture, not the window's colour.
    void splashPictureFillsTheWindow() {
        SplashWindow logoda;
        logoda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logoda));
        const QImage shot = logoda.grab().toImage();
        QVERIFY(shot.width() > 377 && shot.height() > 226);
        const QRgb picture = shot.pixel(0, 0);
        QVERIFY(picture != logoda.palette().color(QPalette::Window).rgb());
        for (QPoint corner :
             {QPoint(shot.width() - 1, 0), QPoint(0, shot.height() - 1), QPoint(shot.width() - 1, shot.height() - 1)})
            QCOMPARE(QColor(shot.pixel(corner)), QColor(picture));
    }

    // The title picture is shown once: nothing but its window may hold it, so
    // that it is freed when the window closes.
    void titlePictureIsHeldByItsWindowAlone() {
        const QPixmap title = titlePicture();
        QVERIFY(!title.isNull());
        QVERIFY(title.isDetached());
    }

    // Only Timer1 ends the title window: the keys that close a dialog do not.
    void splashStaysThroughEscapeAndEnter() {
        SplashWindow logoda;
        logoda.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logoda));
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(&logoda, key);
            QVERIFY2(logoda.isVisible(), qPrintable(QKeySequence(key).toString()));
            QCOMPARE(logoda.result(), 0);
        }
        QVERIFY(logoda.timer1()->isActive());
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
