// SPDX-License-Identifier: MIT
#include "history/Keeper.h"

#include <utility>

namespace tessaron::history {

HistoryKeeper::HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds)
    : store_(std::move(path), busyMilliseconds), trouble_(std::move(trouble)) {}

HistoryKeeper::~HistoryKeeper() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void HistoryKeeper::keep(GameRecord game) {
    std::lock_guard lock(mutex_);
    jobs_.push_back([this, g = std::move(game)]() mutable {
        const StoreStatus s = store_.add(g);
        if (s.outcome != Outcome::Kept && !reported_) {
            reported_ = true;
            if (trouble_) trouble_(s);
        }
    });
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
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void HistoryKeeper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // ending, and all written
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace tessaron::history
