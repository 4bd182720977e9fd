// SPDX-License-Identifier: MIT
#pragma once
// A game looked back on by the solver: for every click, what it scored and the most the position
// before it allowed, so the points each click gave away show.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaron::history {

struct ClickReview {
    int cell = 0;
    int32_t points = 0;      // what the click scored
    int32_t bestBefore = 0;  // the best total from the position before the click
    bool exact = false;      // bestBefore is proved; otherwise the best game found
    int better = -1;         // a click that starts a game reaching bestBefore; -1: none better
    // bestBefore - points - the best from the position after it (0 after the last click of a
    // finished game): what the click gave away
    int32_t lost = 0;
    bool idle = false;     // it launched nothing: the board stayed as it was, and nothing was lost
    bool examined = true;  // false: the time was up before its turn; bestBefore is then the best of
                           // the game's own line from there and the greedy player's, not a search's
};

struct Review {
    std::vector<ClickReview> clicks;
    int worst = -1;         // the click that gave away most (the first among equals); -1: none gave any
    bool complete = false;  // false when cancelled before every position was worked out
};

struct ReviewOptions {
    double seconds = 20.0;   // for the whole review, shared out among the positions
    uint64_t maxStates = 0;  // for each position's solve; 0: no limit
    unsigned threads = 0;    // the solver's threads; 0: one per processor
    const std::atomic<bool>* stop = nullptr;
    // The seconds since the review began; the steady clock's unless given (tests give their own).
    std::function<double()> clock;
};

// Called after each position is worked out, with the click's index and the review so far (the
// clicks not yet reached are there, with points and cell only).
using ReviewProgress = std::function<void(int index, const Review& sofar)>;

// `clicks` are cells clicked from `start` in order; a click that launches nothing is kept, idle,
// with 0 points and costs no search. The positions are worked out from the last to the first:
// the late ones are quick, and the time they leave goes to the early ones, which need it most.
// `seconds` is for the whole review: each position searched has its share of what is left, and
// the positions reached once it is spent are not searched (examined false).
Review reviewGame(const std::array<int16_t, 64>& start, const std::vector<int>& clicks,
                  const ReviewOptions& options = {}, const ReviewProgress& progress = {});

}  // namespace tessaron::history
