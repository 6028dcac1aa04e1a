#include "PlayText.h"

#include <QCoreApplication>

namespace zuneko::dialogs {

namespace {

// The texts play/ hands to the window, as lupdate must see them to list them
// in the translations: the same words as play/PlayControl.h and
// play/EntryMessage.cpp (a test checks that each one is translated).
[[maybe_unused]] const char* const kPlayTexts[] = {
    QT_TRANSLATE_NOOP("zuneko::play", "スタート(&B)"),
    QT_TRANSLATE_NOOP("zuneko::play", "中断(&B)"),
    QT_TRANSLATE_NOOP("zuneko::play", "ストップ(&S)"),
    QT_TRANSLATE_NOOP("zuneko::play", "リスタート(&S)"),
    QT_TRANSLATE_NOOP("zuneko::play", "ランキングを保存できませんでした"),
    QT_TRANSLATE_NOOP("zuneko::play", "ランキングを読めないので記録できません"),
    QT_TRANSLATE_NOOP("zuneko::play", "ほかの zuneko が書き込み中です"),
    QT_TRANSLATE_NOOP("zuneko::play", "先頭が「[s].」ではありません"),
    QT_TRANSLATE_NOOP("zuneko::play", "普通のファイルではありません"),
    QT_TRANSLATE_NOOP("zuneko::play", "名前を入れてください"),
    QT_TRANSLATE_NOOP("zuneko::play", "空白だけの名前は記録できません。名前を入れてください"),
    QT_TRANSLATE_NOOP("zuneko::play", "名前に「.」は使えません"),
    QT_TRANSLATE_NOOP("zuneko::play", "名前の「%1」は記録できません"),
    QT_TRANSLATE_NOOP("zuneko::play", "名前に記録できない文字があります"),
    QT_TRANSLATE_NOOP("zuneko::play", "この得点ではもう順位に入れません"),
    QT_TRANSLATE_NOOP("zuneko::play", "%1（%2: %3）"),
};

}  // namespace

QString playText(const char* text) { return QCoreApplication::translate("zuneko::play", text); }

std::string entryText(const char* text) { return playText(text).toStdString(); }

}  // namespace zuneko::dialogs
