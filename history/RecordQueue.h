#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "GameRecord.h"
#include "HistoryFile.h"

namespace zuneko::history {

// The name of the thread that writes ended games, as the system's task list
// shows it.
inline constexpr const char* kWriterThreadName = "zuneko-history";

// Writes finished games into the history on a thread of its own, so that the
// game's window never waits for the disk or for another program. The thread
// lives from the queue's making to its stop and sleeps, without a timer,
// while no game waits: a program at play has the same threads as one at its
// title, a game over included. A game that finds the database held by
// another program waits in memory and is tried again every `retry` until it
// goes in; only stopping the queue first loses it. A game that cannot be
// written at all (a full disk, a read-only folder) is dropped and reported.
class RecordQueue {
public:
    struct Report {
        enum class Kind { Failed, SetAside } kind;
        std::string text;  // the reason, or the name a file was kept under
    };
    // Called on the queue's thread. add and stop are called from one thread.
    using Reporter = std::function<void(const Report&)>;

    RecordQueue(std::filesystem::path file, Reporter reporter,
                std::chrono::milliseconds retry = std::chrono::milliseconds(500));
    ~RecordQueue();
    RecordQueue(const RecordQueue&) = delete;
    RecordQueue& operator=(const RecordQueue&) = delete;

    void add(GameRecord record);
    // Games not yet written.
    std::size_t waiting() const;
    // Ends the thread after the write under way, if any; returns how many
    // games were still waiting and are lost.
    std::size_t stop();

private:
    void run();

    HistoryWriter writer_;
    Reporter reporter_;
    std::chrono::milliseconds retry_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<GameRecord> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zuneko::history
