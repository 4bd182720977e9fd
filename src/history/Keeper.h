// SPDX-License-Identifier: MIT
#pragma once
// Writes the games to the history away from the window's thread. Nothing is opened until the
// first game is handed over, so starting the program costs nothing. A game the file cannot take
// (another program holds it, no room, no write access) waits, with the ones after it in order,
// and is written once the file takes it again: at the next game's end, every so often on the
// keeper's own, and once more as the program ends, as far as one bounded wait allows.
#include <chrono>
#include <condition_variable>
#include <cstddef>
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
    // The most games that wait for the file; a game beyond them is not kept (and the trouble
    // says so). A thousand games are a few months of play and under a megabyte.
    static constexpr size_t kMostWaiting = 1000;

    // `trouble` is called on the keeper's thread each time a damaged file had to be set aside
    // (the player looks for each under its own name), and for other trouble the first time a
    // game cannot be kept as it should, and again only once every waiting game has been written
    // since. `retryMilliseconds`: how long waiting games wait before the next try.
    using Trouble = std::function<void(const StoreStatus&)>;
    HistoryKeeper(std::string path, Trouble trouble, int busyMilliseconds = 3000,
                  int retryMilliseconds = 20000);
    // Waits for what was handed over (and one last try for the games that wait, unless finish()
    // made it) until the end's wait is over: kEndWait from the first of finish() and this. Work
    // still running then (a file that never answers) goes on alone, and calls back no more.
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    static constexpr std::chrono::seconds kEndWait{5};

    void keep(GameRecord game);
    // Runs `job` on the keeper's thread with the store, after the games handed over before it
    // have been tried.
    void ask(std::function<void(HistoryStore&)> job);
    // Waits until everything handed over so far has been done or tried once: at most one wait
    // for a busy file, however many games wait.
    void flush();
    // The same, for at most `most`: true when it is all done.
    bool flushFor(std::chrono::milliseconds most);
    // The games waiting for the file.
    size_t waiting();
    // The program ends: one last try for the games that wait (after everything handed over),
    // waited for at most kEndWait, a wait the keeper's end then shares; it makes no other try.
    void finish();
    // Waits until no game waits, at most `milliseconds`; true when none does.
    bool waitWritten(int milliseconds);

    const std::string& path() const { return core_->store.path(); }

private:
    // What the thread uses, shared with it: a thread left running at the end keeps it alive.
    struct Core {
        Core(std::string path, Trouble trouble, int busyMs, int retryMs)
            : store(std::move(path), busyMs), trouble(std::move(trouble)), retryMs(retryMs) {}
        void run();
        void writeWaiting();
        void report(const StoreStatus& s);
        // Runs `call` unless the keeper has gone.
        void callBack(const std::function<void()>& call);
        bool settled() const { return jobs.empty() && !writeNow && !busy; }

        HistoryStore store;
        Trouble trouble;
        int retryMs;
        bool reported = false;  // since the last time nothing waited
        std::mutex mutex;
        std::condition_variable wake, idle;
        std::deque<std::function<void()>> jobs;
        std::deque<GameRecord> waiting;
        bool finished = false;  // the last try has been made
        bool writeNow = false;  // a game was handed over, or the program ends: try the waiting games
        bool busy = false;
        bool ending = false;
        bool stopped = false;
        std::mutex callMutex;
        bool abandoned = false;
    };

    void start();  // with the core's lock held

    std::shared_ptr<Core> core_;
    bool endStarted_ = false;
    std::chrono::steady_clock::time_point endBy_;  // the end's one wait is over then
    std::thread thread_;                           // started with the first job
};

}  // namespace tessaron::history
