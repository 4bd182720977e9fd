// SPDX-License-Identifier: MIT
#include "history/Keeper.h"

#include <chrono>
#include <utility>

namespace tessaron::history {

HistoryKeeper::HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds, int retryMilliseconds)
    : store_(std::move(path), busyMilliseconds), trouble_(std::move(trouble)), retryMs_(retryMilliseconds) {}

HistoryKeeper::~HistoryKeeper() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        // One last try for what waits, unless the program's end made it.
        if (!waiting_.empty() && !finished_) writeNow_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void HistoryKeeper::keep(GameRecord game) {
    std::lock_guard lock(mutex_);
    if (waiting_.size() >= kMostWaiting) {
        StoreStatus s;
        s.outcome = Outcome::Failed;
        s.detail = std::to_string(kMostWaiting) + " games already wait for the history file";
        jobs_.push_back([this, s] { report(s); });
    } else {
        waiting_.push_back(std::move(game));
        writeNow_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void HistoryKeeper::ask(std::function<void(HistoryStore&)> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back([this, job = std::move(job)] {
        if (job) job(store_);
    });
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void HistoryKeeper::flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    idle_.wait(lock, [this] { return jobs_.empty() && !writeNow_ && !busy_; });
}

void HistoryKeeper::finish() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        if (!waiting_.empty()) writeNow_ = true;
    }
    wake_.notify_all();
    flush();
    std::lock_guard lock(mutex_);
    finished_ = true;
}

size_t HistoryKeeper::waiting() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

bool HistoryKeeper::waitWritten(int milliseconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return waiting_.empty(); });
}

void HistoryKeeper::report(const StoreStatus& s) {
    if (reported_) return;
    reported_ = true;
    if (trouble_) trouble_(s);
}

// On the keeper's thread, the lock not held: the waiting games in order, until one is refused.
void HistoryKeeper::writeWaiting() {
    for (;;) {
        GameRecord g;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                reported_ = false;  // all written: the next trouble is news again
                return;
            }
            g = waiting_.front();
        }
        const StoreStatus s = store_.add(g);
        if (s.outcome != Outcome::Kept && s.outcome != Outcome::SetAside) {
            report(s);
            return;
        }
        if (s.outcome == Outcome::SetAside) report(s);
        std::lock_guard lock(mutex_);
        waiting_.pop_front();
    }
}

void HistoryKeeper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto ready = [this] { return ending_ || writeNow_ || !jobs_.empty(); };
        if (waiting_.empty() || ending_) {
            wake_.wait(lock, ready);
        } else if (!wake_.wait_for(lock, std::chrono::milliseconds(retryMs_), ready)) {
            writeNow_ = true;  // the time between tries is over
        }
        busy_ = true;
        // Games first: a job asked after them reads the history with them in it.
        if (writeNow_) {
            writeNow_ = false;
            lock.unlock();
            writeWaiting();
            lock.lock();
        } else if (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        } else if (ending_) {
            busy_ = false;
            idle_.notify_all();
            return;  // ending, and everything tried
        }
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace tessaron::history
