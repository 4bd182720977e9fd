// SPDX-License-Identifier: MIT
#pragma once
// Writes the games to the history away from the window's thread. Nothing is opened until the
// first game is handed over, so starting the program costs nothing; the queue is written out
// before the keeper goes.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "history/History.h"

namespace tessaron::history {

class HistoryKeeper {
public:
    // `trouble` is called on the keeper's thread, at most once in the keeper's life, the first
    // time a game cannot be kept as it should (or a damaged file had to be set aside).
    using Trouble = std::function<void(const StoreStatus&)>;
    HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds = 3000);
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    void keep(GameRecord game);
    // Runs `job` on the keeper's thread with the store, after the games handed over before it.
    void ask(std::function<void(HistoryStore&)> job);
    // Waits until everything handed over so far is done.
    void flush();

    const std::string& path() const { return store_.path(); }

private:
    void run();

    HistoryStore store_;
    Trouble trouble_;
    bool reported_ = false;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace tessaron::history
