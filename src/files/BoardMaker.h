// SPDX-License-Identifier: MIT
#pragma once
// Proved boards made beside the window, on one thread of their own: the puzzle the player asked
// for, and meanwhile the next one of the grade being played, so that "次の問題" has it at once.
//
// The window asks; a board made ahead is handed over there and then, any other comes later:
// `made` runs on the worker whenever a board is ready, and the window, on its own thread, takes
// the one it waits for with arrived(). A new ask, or the player giving up the wait, stops the
// proof under way unless its board is still wanted ahead; nothing half made is ever handed over.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "files/DailyPuzzle.h"

namespace tessaron {

struct MadePuzzle {
    DailyPuzzle puzzle;
    bool daily = false;  // the date's puzzle; else a new puzzle of puzzle.gradeIndex
    uint64_t seed = 0;   // a new puzzle's seed (dealNewPuzzle)
};

class BoardMaker {
public:
    // `made` runs on the worker; `seeds` gives each new puzzle's seed (on the worker too).
    BoardMaker(std::function<void()> made, std::function<uint64_t()> seeds);
    // Stops the proof under way and waits for the thread.
    ~BoardMaker();

    BoardMaker(const BoardMaker&) = delete;
    BoardMaker& operator=(const BoardMaker&) = delete;

    // A new puzzle of the grade: the one made ahead, or nothing until arrived() has it. From now
    // on one board of this grade is kept made ahead.
    std::optional<MadePuzzle> ask(int gradeIndex);
    // The date's puzzle, always made on the worker: arrived() has it.
    void askDaily(const CivilDate& date);
    // The board asked for, once it is made (then no longer waited for).
    std::optional<MadePuzzle> arrived();
    // The player waits no longer: nothing is handed over for the ask. A new puzzle being made
    // goes on as the one made ahead.
    void giveUp();
    bool waiting() const;
    // A board of the grade is made ahead.
    bool madeAhead(int gradeIndex) const;

private:
    struct Order {
        bool daily = false;
        int gradeIndex = 0;
        CivilDate date;
    };
    void run(std::stop_token stop);
    std::optional<Order> nextOrder() const;  // under the lock

    std::function<void()> made_;
    std::function<uint64_t()> seeds_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Order> wanted_;  // what the window waits for
    std::optional<MadePuzzle> arrived_;
    std::optional<MadePuzzle> ahead_[kGradeCount];
    int aheadGrade_ = -1;                  // the grade kept made ahead
    std::optional<Order> making_;          // what the worker makes now
    std::atomic<bool> stopMaking_{false};  // ends the proof under way between two candidates
    std::jthread thread_;                  // last: started once everything above exists, joined first
};

}  // namespace tessaron
