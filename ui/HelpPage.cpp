#include "HelpPage.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <cstdlib>
#include <unistd.h>

#include "GameMenu.h"
#include "WindowHost.h"

namespace zuneko::ui {

namespace {

// The current folder as the system names it: its bytes, which in a folder
// named in bytes that are not UTF-8 no text of Qt's can hold; a file address
// made from them reaches it all the same.
QByteArray currentFolderBytes() {
    char* cwd = ::getcwd(nullptr, 0);
    const QByteArray bytes = cwd ? QByteArray(cwd) : QFile::encodeName(QDir::currentPath());
    std::free(cwd);
    return bytes;
}

}  // namespace

HelpPage::HelpPage(WindowHost& host, play::GameMenu& menu) : host_(host), menu_(menu) {}

void HelpPage::setDocumentOpener(std::function<bool(const QUrl&)> opener) {
    openDocument_ = [opener = std::move(opener)](const QUrl& url, std::function<void(bool)> done) {
        done(opener(url));
    };
}

void HelpPage::open() {
    // The help page of the language in force: "ReadMe.en.html" in English.
    const QByteArray path = currentFolderBytes() + "/" + tr("ReadMe.html", "the help page's file").toUtf8();
    // The opener's answer may come later, when the player has resumed (the
    // game pauses again for the message) or the window is gone.
    openDocument_(QUrl::fromEncoded("file://" + path.toPercentEncoding("/")), [page = QPointer<HelpPage>(this),
                                                                               path](bool opened) {
        if (opened || !page) return;
        page->menu_.windowLeft();
        page->host_.showMessage(&page->host_.widget(), tr("ヘルプを開くプログラムが見つかりません。\n"
                                                          "ヘルプはこのファイルです。ブラウザーで開いてください。\n%1")
                                                           .arg(QDir::toNativeSeparators(QFile::decodeName(path))));
        page->host_.takeFocusBack();
    });
}

}  // namespace zuneko::ui
