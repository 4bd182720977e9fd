// SPDX-License-Identifier: MIT
#pragma once
// Writes the games to the history away from the window's thread. Nothing is opened until the
// first game is handed over, so starting the program costs nothing; the queue is written out
// before the keeper goes, as far as a bounded wait allows.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "history/History.h"

namespace tessaron::history {

class HistoryKeeper {
public:
    // `trouble` is called on the keeper's thread the first time in the keeper's life a game
    // cannot be kept as it should, and each time a damaged file had to be set aside.
    using Trouble = std::function<void(const StoreStatus&)>;
    HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds = 3000);
    // Waits at most kEndWait for what was handed over; work still running then (a file that
    // never answers) goes on alone, and nothing of it calls back any more.
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    static constexpr std::chrono::seconds kEndWait{5};

    void keep(GameRecord game);
    // Reads every game on the keeper's thread, after the games handed over before it; `done`
    // is called there with what was read.
    void read(std::function<void(const StoreStatus&, std::vector<GameRecord>)> done);
    // Waits until everything handed over so far is done.
    void flush();
    // The same, for at most `most`: true when it is all done.
    bool flushFor(std::chrono::milliseconds most);

    const std::string& path() const { return core_->store.path(); }

private:
    // What the thread uses, shared with it: a thread left running at the end keeps it alive.
    struct Core {
        Core(std::string path, Trouble trouble, int busyMs)
            : store(std::move(path), busyMs), trouble(std::move(trouble)) {}
        void run();
        void push(std::function<void()> job);
        // Runs `call` unless the keeper has gone.
        void callBack(const std::function<void()>& call);

        HistoryStore store;
        Trouble trouble;
        bool reported = false;
        std::mutex mutex;
        std::condition_variable wake, idle;
        std::deque<std::function<void()>> jobs;
        bool busy = false;
        bool ending = false;
        bool stopped = false;
        std::mutex callMutex;
        bool abandoned = false;
    };

    void start();

    std::shared_ptr<Core> core_;
    std::thread thread_;  // started with the first job
};

}  // namespace tessaron::history
