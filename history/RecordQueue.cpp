/*
 * Keeps ended games in a queue under one mutex and drains it on one writer thread. add pushes a
 * game and wakes the thread. run writes the front game with the lock released, so add never waits
 * on the disk, and takes it off only when the write did not come back Busy. stop raises the flag,
 * joins the thread, then counts and drops what is left.
 */
#include "RecordQueue.h"

#include <pthread.h>

namespace zuneko::history {

RecordQueue::RecordQueue(std::filesystem::path file, Reporter reporter, std::chrono::milliseconds retry)
    : writer_(std::move(file)), reporter_(std::move(reporter)), retry_(retry) {
    // The thread is started in the body, after every member exists, since run uses them at once.
    thread_ = std::thread([this] {
        ::pthread_setname_np(::pthread_self(), kWriterThreadName);
        run();
    });
}

RecordQueue::~RecordQueue() { stop(); }

void RecordQueue::add(GameRecord record) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(record));
    }
    wake_.notify_one();
}

std::size_t RecordQueue::waiting() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

std::size_t RecordQueue::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Joining after the flag is raised lets a write already under way finish before the waiting
    // games are counted; a second call finds nothing to join.
    if (thread_.joinable()) thread_.join();
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t lost = waiting_.size();
    waiting_.clear();
    return lost;
}

void RecordQueue::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        // A copy, not a move: the game stays at the front, so a Busy write finds it there again
        // and stop counts it as lost.
        GameRecord record = waiting_.front();
        lock.unlock();
        const WriteResult result = writer_.append(record);
        if (!result.setAsideAs.empty() && reporter_)
            reporter_({Report::Kind::SetAside, result.setAsideAs.filename().string()});
        if (result.outcome == Outcome::Failed && reporter_) reporter_({Report::Kind::Failed, result.why});
        lock.lock();
        if (result.outcome != Outcome::Busy) {
            waiting_.pop_front();
            continue;
        }
        // Held by another program: again after a while, unless stopped first.
        wake_.wait_for(lock, retry_, [this] { return stopping_; });
    }
}

}  // namespace zuneko::history
