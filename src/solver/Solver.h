// SPDX-License-Identifier: MIT
#pragma once
// The best score a puzzle allows, and a game that reaches it.
//
// A game goes from the start position one click at a time, on any arrow tile, until no two tiles
// can ever meet again; it scores the points of its chains as the playback counts them. The
// solver searches depth first with a table of boards already worked out and an upper bound that
// cuts off what cannot beat the best game found so far; between rounds of that search a beam
// search of growing width looks for better games on boards too big to finish, its generations
// shared out among threads. On such boards a solve limited by time also runs a nested rollout
// policy search (solver/PolicySearch.h): beside the beam for the whole time on half the threads,
// the two learning from each other's best (on one thread, after the beam, from its best game).
// With the policy search beside it, the beam's threads go on with a nested Monte-Carlo search
// (solver/NestedSearch.h) along the best game once the beam has stopped widening. A solve
// limited by states does neither, so that it repeats exactly. (solver/Searcher.h says which file
// holds which part of the search.)
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaron::solver {

struct SolveOptions {
    double seconds = 10.0;                 // wall-clock limit; the best game so far is returned then
    uint64_t maxStates = 0;                // 0: no limit; otherwise stop after about this many boards
    size_t tableBytes = size_t{64} << 20;  // the table of boards; fixed for the whole solve
    size_t beamBytes = size_t{64} << 20;   // bounds the width of one beam round
    // Set from another thread, it ends the solve as the time limit would, within a few boards.
    const std::atomic<bool>* stop = nullptr;
    // Threads the beam rounds run on; 0: one per processor. A solve limited by `maxStates` always
    // runs on one, so that it repeats exactly.
    unsigned threads = 0;
    // Told of each beam round before it runs: the clicks of the best game it starts after, the
    // seed that shakes its judgements (0: none) and its width. Called on the solve's own thread.
    std::function<void(const std::vector<int>& prefix, uint64_t seed, size_t width)> onRound;
    // The seconds since the start as a solve limited by time counts them; none: the steady clock.
    // Called often, from every thread the solve runs on. A count of work done in its place makes
    // the schedule of such a solve the same on every machine (on one thread, the same solve).
    std::function<double()> clock;
    // A game from the start already known (its clicks), found by an earlier search or played:
    // the search builds on it and never answers with less. A click that launches nothing ends it
    // there; it is played on greedily to its end.
    std::vector<int> known;
};

struct SolveResult {
    int32_t best = 0;        // points (in hundreds, as the score counts them)
    std::vector<int> moves;  // cells to click, from the start position to the end of the game
    bool exact = false;      // no game does better
    int32_t bound = 0;       // no game does better than this (`best` itself when exact)
    uint64_t states = 0;     // boards looked at
    double seconds = 0.0;
};

SolveResult solve(const std::array<int16_t, 64>& cells, const SolveOptions& options = {});

// Each turn the click that earns most at once (the lowest cell among equals), to the end.
SolveResult greedy(const std::array<int16_t, 64>& cells);

// The most the rest of a game on `cells` can earn by the solver's bound (the one a solve reports
// when it cannot prove its best).
int32_t upperBound(const std::array<int16_t, 64>& cells);

}  // namespace tessaron::solver
