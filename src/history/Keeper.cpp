// SPDX-License-Identifier: MIT
#include "history/Keeper.h"

#include <utility>

namespace tessaron::history {

HistoryKeeper::HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds, int retryMilliseconds)
    : core_(
          std::make_shared<Core>(std::move(path), std::move(trouble), busyMilliseconds, retryMilliseconds)) {}

HistoryKeeper::~HistoryKeeper() {
    Core& core = *core_;
    std::unique_lock lock(core.mutex);
    core.ending = true;
    // One last try for what waits, unless the program's end made it.
    if (!core.waiting.empty() && !core.finished) core.writeNow = true;
    core.wake.notify_all();
    if (!thread_.joinable()) return;
    if (!endStarted_) {
        endStarted_ = true;
        endBy_ = std::chrono::steady_clock::now() + kEndWait;
    }
    const bool stopped = core.idle.wait_until(lock, endBy_, [&] { return core.stopped; });
    lock.unlock();
    if (stopped) {
        thread_.join();
        return;
    }
    // The program must end: the work goes on alone, and tells no one who has gone.
    {
        std::lock_guard calls(core.callMutex);
        core.abandoned = true;
    }
    thread_.detach();
}

void HistoryKeeper::Core::callBack(const std::function<void()>& call) {
    std::lock_guard lock(callMutex);
    if (!abandoned) call();
}

void HistoryKeeper::start() {
    if (!thread_.joinable()) thread_ = std::thread([core = core_] { core->run(); });
}

void HistoryKeeper::keep(GameRecord game) {
    Core* core = core_.get();
    std::lock_guard lock(core->mutex);
    if (core->waiting.size() >= kMostWaiting) {
        StoreStatus s;
        s.outcome = Outcome::Failed;
        s.detail = std::to_string(kMostWaiting) + " games already wait for the history file";
        core->jobs.push_back([core, s] { core->report(s); });
    } else {
        core->waiting.push_back(std::move(game));
        core->writeNow = true;
    }
    start();
    core->wake.notify_all();
}

void HistoryKeeper::ask(std::function<void(HistoryStore&)> job) {
    Core* core = core_.get();
    std::lock_guard lock(core->mutex);
    // The job calls back whoever asked: once the keeper has gone it is not run.
    core->jobs.push_back([core, job = std::move(job)] {
        if (job) core->callBack([&] { job(core->store); });
    });
    start();
    core->wake.notify_all();
}

void HistoryKeeper::flush() {
    Core& core = *core_;
    std::unique_lock lock(core.mutex);
    if (!thread_.joinable()) return;
    core.idle.wait(lock, [&] { return core.settled(); });
}

bool HistoryKeeper::flushFor(std::chrono::milliseconds most) {
    Core& core = *core_;
    std::unique_lock lock(core.mutex);
    if (!thread_.joinable()) return true;
    return core.idle.wait_for(lock, most, [&] { return core.settled(); });
}

void HistoryKeeper::finish() {
    Core& core = *core_;
    std::unique_lock lock(core.mutex);
    if (!thread_.joinable()) return;
    if (!endStarted_) {
        endStarted_ = true;
        endBy_ = std::chrono::steady_clock::now() + kEndWait;
    }
    if (!core.waiting.empty()) core.writeNow = true;
    core.wake.notify_all();
    core.idle.wait_until(lock, endBy_, [&] { return core.settled(); });
    core.finished = true;
}

size_t HistoryKeeper::waiting() {
    std::lock_guard lock(core_->mutex);
    return core_->waiting.size();
}

bool HistoryKeeper::waitWritten(int milliseconds) {
    Core& core = *core_;
    std::unique_lock lock(core.mutex);
    return core.idle.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [&] { return core.waiting.empty(); });
}

// On the keeper's thread, the lock not held.
void HistoryKeeper::Core::report(const StoreStatus& s) {
    // A file set aside is told each time: the player looks for each under its own name. Other
    // trouble once, until everything waiting has been written.
    if (s.outcome != Outcome::SetAside) {
        std::lock_guard lock(mutex);
        if (reported) return;
        reported = true;
    }
    if (trouble) callBack([&] { trouble(s); });
}

// On the keeper's thread, the lock not held: the waiting games in order, until one is refused.
void HistoryKeeper::Core::writeWaiting() {
    for (;;) {
        GameRecord g;
        {
            std::lock_guard lock(mutex);
            if (waiting.empty()) {
                reported = false;  // all written: the next trouble is news again
                return;
            }
            g = waiting.front();
        }
        const StoreStatus s = store.add(g);
        if (s.outcome != Outcome::Kept && s.outcome != Outcome::SetAside) {
            report(s);
            return;
        }
        if (s.outcome == Outcome::SetAside) report(s);
        std::lock_guard lock(mutex);
        waiting.pop_front();
    }
}

void HistoryKeeper::Core::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        const auto ready = [this] { return ending || writeNow || !jobs.empty(); };
        if (waiting.empty() || ending) {
            wake.wait(lock, ready);
        } else if (!wake.wait_for(lock, std::chrono::milliseconds(retryMs), ready)) {
            writeNow = true;  // the time between tries is over
        }
        // Games first: a job asked after them reads the history with them in it.
        if (writeNow) {
            writeNow = false;
            busy = true;
            lock.unlock();
            writeWaiting();
            lock.lock();
        } else if (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            lock.unlock();
            job();
            lock.lock();
        } else if (ending) {
            stopped = true;  // ending, and everything tried
            idle.notify_all();
            return;
        }
        busy = false;
        idle.notify_all();
    }
}

}  // namespace tessaron::history
