#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "GameRecord.h"
#include "RecordQueue.h"

namespace zuneko::ui {

// Each game that ends goes into zuneko-history.sqlite on a thread of the
// history's own, which comes with the window and sleeps until a game ends,
// so that a game over starts no thread in the middle of play. What goes
// wrong is said on standard error; the first failed write of a run is also
// told to the player (`tell`, on the window's thread), and the game goes on.
class HistoryWriter : public QObject {
public:
    HistoryWriter(QObject* parent, std::function<void(const QString&)> tell);
    ~HistoryWriter() override;

    void add(history::GameRecord&& record);
    // At the end of the program: a game that another program kept out of the
    // history until now is lost, and said so once.
    void stop();

private:
    void reported(const history::RecordQueue::Report& report);

    std::function<void(const QString&)> tell_;
    std::unique_ptr<history::RecordQueue> queue_;
    bool failureTold_ = false;
};

}  // namespace zuneko::ui
