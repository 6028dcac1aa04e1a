#include "DocumentOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace zuneko::ui {

void openWithDesktop(const QUrl& document, std::function<void(bool opened)> done) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        done(QDesktopServices::openUrl(document));
        return;
    }
    // No parent, and deleted only once it has ended: a QProcess destroyed
    // while its program runs kills it, and the browser that the opener became
    // must not end with the game.
    auto* opener = new QProcess;
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    auto once = [report](bool opened) {
        if (!*report) return;
        auto call = std::move(*report);
        *report = nullptr;
        call(opened);
    };
    QObject::connect(opener, &QProcess::finished, opener, [opener, once](int exitCode, QProcess::ExitStatus status) {
        once(status == QProcess::NormalExit && exitCode == 0);
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, once](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // a crash comes with finished as well
        once(false);
        opener->deleteLater();
    });
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start(xdgOpen, {QString::fromLatin1(document.toEncoded())});
}

}  // namespace zuneko::ui
