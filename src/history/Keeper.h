// SPDX-License-Identifier: MIT
#pragma once
// Writes the games to the history away from the window's thread. Nothing is opened until the
// first game is handed over, so starting the program costs nothing. A game the file cannot take
// (another program holds it, no room, no write access) waits, with the ones after it in order,
// and is written once the file takes it again: at the next game's end, every so often on the
// keeper's own, and once more as the keeper goes.
#include <condition_variable>
#include <cstddef>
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
    // The most games that wait for the file; a game beyond them is not kept (and the trouble
    // says so). A thousand games are a few months of play and under a megabyte.
    static constexpr size_t kMostWaiting = 1000;

    // `trouble` is called on the keeper's thread the first time a game cannot be kept as it
    // should (or a damaged file had to be set aside), and again only once every waiting game has
    // been written since. `retryMilliseconds`: how long waiting games wait before the next try.
    using Trouble = std::function<void(const StoreStatus&)>;
    HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds = 3000,
                  int retryMilliseconds = 20000);
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    void keep(GameRecord game);
    // Runs `job` on the keeper's thread with the store, after the games handed over before it
    // have been tried.
    void ask(std::function<void(HistoryStore&)> job);
    // Waits until everything handed over so far has been done or tried once: at most one wait
    // for a busy file, however many games wait.
    void flush();
    // The games waiting for the file.
    size_t waiting();
    // The program ends: one last try for the games that wait (after everything handed over),
    // bounded by the store's wait for a busy file; the keeper's end makes no other.
    void finish();
    // Waits until no game waits, at most `milliseconds`; true when none does.
    bool waitWritten(int milliseconds);

    const std::string& path() const { return store_.path(); }

private:
    void run();
    void writeWaiting();
    void report(const StoreStatus& s);

    HistoryStore store_;
    Trouble trouble_;
    int retryMs_;
    bool reported_ = false;  // since the last time nothing waited
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::deque<GameRecord> waiting_;
    bool finished_ = false;  // the last try has been made
    bool writeNow_ = false;  // a game was handed over, or the keeper goes: try the waiting games
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace tessaron::history
