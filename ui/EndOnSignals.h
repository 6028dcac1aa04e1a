#pragma once
#include <QObject>
#include <functional>
#include <vector>

class QSocketNotifier;

namespace zuneko::ui {

// SIGTERM, SIGHUP and SIGINT (a log-out, a closed terminal, Ctrl+C) end the
// program as F5 does, with the settings written. A signal handler may do
// next to nothing, so it only writes a byte into a pipe of its own; the event
// loop reads it and calls the handler given here on the user-interface
// thread, between two events like any other. A second signal changes
// nothing: the first one's ending, which keeps the game under way, goes on
// (the handler stays in place until this object goes, after the game is
// written).
class EndOnSignals : public QObject {
    Q_OBJECT
public:
    explicit EndOnSignals(QObject* parent = nullptr);
    ~EndOnSignals() override;  // the signals' default actions come back
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

    // What ending means at this point of the program's life.
    void onEnd(std::function<void()> end) { end_ = std::move(end); }
    // Whether one of the signals has come.
    bool requested() const { return requested_; }

private:
    void readPipe();
    void letSignalsEnd();

    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> end_;
    bool requested_ = false;
    std::vector<int> handled_;
};

}  // namespace zuneko::ui
