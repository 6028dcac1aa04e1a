/*
 * Hands finished game records to a RecordQueue that writes the history file on its own thread, and
 * turns the queue's reports into messages. A set-aside file and every failure go to standard
 * error, and only the first failure is also told to the player through tell_. stop() ends the
 * queue and prints how many games were left unwritten.
 */
#include "HistoryWriter.h"

#include <QCoreApplication>
#include <cstdio>

#include "HistoryFile.h"

namespace zuneko::ui {

HistoryWriter::HistoryWriter(QObject* parent, std::function<void(const QString&)> tell)
    : QObject(parent), tell_(std::move(tell)) {
    // The report is copied into the queued call, so it outlives the queue's callback, and
    // reported() runs on this object's thread.
    queue_ =
        std::make_unique<history::RecordQueue>(history::historyPath(), [this](const history::RecordQueue::Report& r) {
            // Told on the queue's thread; shown on the window's.
            QMetaObject::invokeMethod(
                this, [this, r] { reported(r); }, Qt::QueuedConnection);
        });
}

HistoryWriter::~HistoryWriter() = default;

void HistoryWriter::add(history::GameRecord&& record) { queue_->add(std::move(record)); }

void HistoryWriter::stop() {
    if (!queue_) return;
    const std::size_t lost = queue_->stop();
    if (lost > 0)
        std::fprintf(stderr, "zuneko: %zu game(s) not written to %s: another program held it until the end\n", lost,
                     history::kHistoryFileName);
}

void HistoryWriter::reported(const history::RecordQueue::Report& report) {
    const QString file = QString::fromUtf8(history::kHistoryFileName);
    if (report.kind == history::RecordQueue::Report::Kind::SetAside) {
        std::fprintf(stderr, "zuneko: %s was no history; kept as %s, and a new one begun\n", history::kHistoryFileName,
                     report.text.c_str());
        return;
    }
    std::fprintf(stderr, "zuneko: a game could not be written to %s: %s\n", history::kHistoryFileName,
                 report.text.c_str());
    // With three failed writes, all three reach stderr, but only the first reaches tell_.
    if (failureTold_) return;
    failureTold_ = true;
    tell_(QCoreApplication::translate("zuneko::ui::MainWindow",
                                      "ゲームの記録を保存できませんでした（%1: %2）\nゲームはそのまま続けられます。")
              .arg(file, QString::fromStdString(report.text)));
}

}  // namespace zuneko::ui
