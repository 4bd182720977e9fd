// SPDX-License-Identifier: MIT
#pragma once
// The searches that run beside the beam, or after it, on a big board in a solve limited by time:
// the policy search on threads of its own while the beam runs (Searcher::Beside), the nested
// search on the beam's threads once the beam has stopped widening, and the policy search alone
// after the beam on one thread. They find their best games on other boards than the beam does;
// each learns from or builds on the best game of the others.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "solver/BestGame.h"
#include "solver/PolicySearch.h"
#include "solver/Searcher.h"

namespace tessaron::solver {

// A policy search on threads of its own while the beam runs: the two find their best games on
// different boards, so a time-limited solve with threads to share runs both for all its time.
// The policy search learns from the beam's best whenever it starts afresh; the beam takes the
// policy search's best between its rounds.
class Searcher::Beside {
public:
    Beside(Searcher& s, unsigned threads);
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() { finish(); }

    // Ends the search and waits for its threads; the boards it looked at.
    uint64_t finish();
    // Its best game, when it beats `than`.
    bool better(int32_t than, int32_t& points, std::vector<uint8_t>& clicks) const {
        return found_.snapshotAbove(than, points, clicks);
    }

private:
    void search();

    Searcher& s_;
    const Clock::time_point deadline_;
    std::vector<uint8_t> start_;
    int32_t startPoints_ = -1;
    PolicySearchOptions po_;
    BestGame found_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> states_{0};
    std::jthread thread_;  // last: it goes before what it uses
};

}  // namespace tessaron::solver
