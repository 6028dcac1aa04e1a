/*
 * Saves a history game as a replay file and opens one for the well. It asks for names through
 * chooseFile_, the desktop dialog unless setFileChooser replaces it, and reports failures through
 * showMessage_. Saving chains three steps, each able to fill why: reading the game's replay bytes
 * from the history by id, building a shared replay, and writing the file; the message shows the
 * last reason. Opening turns a refused read into a console line plus a message. An accepted read
 * becomes an OpenedReplay whose record holds the file's counts.
 */
#include "ReplayFiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

#include "HistoryFile.h"
#include "RecordQueue.h"
#include "SamePairs.h"

namespace zuneko::ui {

namespace {

// The desktop's file dialog, in the player's home folder (the program runs in
// its data folder).
QString askForFile(QWidget* parent, const QString& title, const QString& suggested, bool save) {
    const QString filter = QCoreApplication::translate("zuneko::ui::ReplayFiles", "ずねこのリプレイ (*.zuneko-replay)");
    return save ? QFileDialog::getSaveFileName(parent, title, suggested, filter)
                : QFileDialog::getOpenFileName(parent, title, suggested, filter);
}

}  // namespace

ReplayFiles::ReplayFiles(MessageShower showMessage) : showMessage_(std::move(showMessage)), chooseFile_(askForFile) {}

void ReplayFiles::save(const history::GameRecord& record, QWidget* parent) {
    // The suggestion is zuneko-<id>-<score> plus the replay extension, in the home folder.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("zuneko-%1-%2%3").arg(record.id).arg(record.score).arg(history::kReplayFileExtension));
    QString file = chooseFile_(parent, tr("リプレイを保存"), suggested, true);
    if (file.isEmpty()) return;
    // An extension the player left out is appended.
    if (!file.endsWith(QString::fromLatin1(history::kReplayFileExtension))) file += history::kReplayFileExtension;
    std::string why;
    auto bytes = history::readReplay(history::historyPath(), record.id, why);
    std::optional<history::SharedReplay> shared;
    if (bytes) {
        // The bytes go into a copy, leaving the caller's record unchanged.
        history::GameRecord whole = record;
        whole.replay = std::move(*bytes);
        shared = history::sharedReplayOf(whole, why);
    }
    if (shared) {
        const storage::FileWrite written = history::writeReplayFile(std::filesystem::path(file.toStdString()), *shared);
        if (written.written) return;
        why = written.why;
    }
    // Reached when any step fails, with why holding that step's reason.
    showMessage_(parent, tr("リプレイを保存できません（%1）").arg(QString::fromStdString(why)));
}

QString ReplayFiles::chooseToOpen(QWidget* parent) {
    return chooseFile_(parent, tr("リプレイを開く"), QDir::homePath(), false);
}

QString ReplayFiles::refusalText(history::ReplayRefusal refusal, const QString& why) {
    switch (refusal) {
    case history::ReplayRefusal::None: break;
    case history::ReplayRefusal::Unreadable: return tr("ファイルを読めません（%1）").arg(why);
    case history::ReplayRefusal::TooLarge: return tr("リプレイにしては大きすぎます");
    case history::ReplayRefusal::NotReplay: return tr("リプレイではありません");
    case history::ReplayRefusal::Newer: return tr("新しい版の zuneko で作られたリプレイです");
    case history::ReplayRefusal::OtherRules: return tr("ルールの異なるリプレイです");
    case history::ReplayRefusal::NotAsRecorded: return tr("記録どおりになりません");
    }
    // None falls through to an empty text.
    return {};
}

std::optional<OpenedReplay> ReplayFiles::open(const QString& file, QWidget* parent) {
    history::ReplayRead read = history::readReplayFile(std::filesystem::path(file.toStdString()));
    if (read.refusal != history::ReplayRefusal::None) {
        // The refusal goes to stderr in the history library's words, and to the player in
        // translated words.
        std::fprintf(stderr, "zuneko: %s: %s (%s)\n", file.toLocal8Bit().constData(),
                     history::refusalText(read.refusal), read.why.c_str());
        showMessage_(parent,
                     tr("リプレイを開けません：%1\n%2")
                         .arg(QFileInfo(file).fileName(), refusalText(read.refusal, QString::fromStdString(read.why))));
        return std::nullopt;
    }
    OpenedReplay opened;
    history::GameRecord& record = opened.record;
    record.level = read.replay.level;
    record.score = read.replay.score;
    record.bursts = read.replay.bursts;
    record.pairs = read.replay.pairs;
    record.longestChain = read.replay.biggestLanding;
    record.rankName = read.replay.rankName;
    // The id takes play::kSamePairsOfAFile instead of a history id; fields the file does not carry
    // keep GameRecord's defaults.
    record.id = play::kSamePairsOfAFile;
    opened.replay = std::move(read.replay.replay);
    opened.fingerprint = read.replay.fingerprint;
    return opened;
}

}  // namespace zuneko::ui
