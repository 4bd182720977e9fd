// SPDX-License-Identifier: MIT
#include "history/Keeper.h"

#include <utility>

namespace tessaron::history {

HistoryKeeper::HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds)
    : core_(std::make_shared<Core>(std::move(path), std::move(trouble), busyMilliseconds)) {}

HistoryKeeper::~HistoryKeeper() {
    {
        std::lock_guard lock(core_->mutex);
        core_->ending = true;
    }
    core_->wake.notify_all();
    if (!thread_.joinable()) return;
    bool stopped = false;
    {
        std::unique_lock lock(core_->mutex);
        stopped = core_->idle.wait_for(lock, kEndWait, [this] { return core_->stopped; });
    }
    if (stopped) {
        thread_.join();
        return;
    }
    // The program must end: the work goes on alone, and tells no one who has gone.
    {
        std::lock_guard lock(core_->callMutex);
        core_->abandoned = true;
    }
    thread_.detach();
}

void HistoryKeeper::Core::callBack(const std::function<void()>& call) {
    std::lock_guard lock(callMutex);
    if (!abandoned) call();
}

void HistoryKeeper::Core::push(std::function<void()> job) {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    wake.notify_all();
}

void HistoryKeeper::start() {
    if (!thread_.joinable()) thread_ = std::thread([core = core_] { core->run(); });
}

void HistoryKeeper::keep(GameRecord game) {
    Core* core = core_.get();
    core->push([core, g = std::move(game)]() mutable {
        const StoreStatus s = core->store.add(g);
        // A file set aside is told each time: the player looks for each under its own name.
        if (s.outcome == Outcome::SetAside || (s.outcome != Outcome::Kept && !core->reported)) {
            core->reported = true;
            if (core->trouble) core->callBack([&] { core->trouble(s); });
        }
    });
    start();
}

void HistoryKeeper::read(std::function<void(const StoreStatus&, std::vector<GameRecord>)> done) {
    Core* core = core_.get();
    core->push([core, done = std::move(done)] {
        std::vector<GameRecord> games;
        const StoreStatus s = core->store.games(games);
        if (done) core->callBack([&] { done(s, std::move(games)); });
    });
    start();
}

void HistoryKeeper::flush() {
    std::unique_lock lock(core_->mutex);
    core_->idle.wait(lock, [this] { return core_->jobs.empty() && !core_->busy; });
}

bool HistoryKeeper::flushFor(std::chrono::milliseconds most) {
    std::unique_lock lock(core_->mutex);
    return core_->idle.wait_for(lock, most, [this] { return core_->jobs.empty() && !core_->busy; });
}

void HistoryKeeper::Core::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return ending || !jobs.empty(); });
        if (jobs.empty()) {  // ending, and all written
            stopped = true;
            idle.notify_all();
            return;
        }
        auto job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        lock.unlock();
        job();
        lock.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
    }
}

}  // namespace tessaron::history
