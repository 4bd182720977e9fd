// SPDX-License-Identifier: MIT
#pragma once
// The searcher behind solve(): its state and the parts of its work, each in a file of its own.
// Solver.cpp runs the schedule (depth-first rounds and beam rounds taking turns); DepthFirst.cpp
// proves; Rollout.cpp plays greedy games; Beam.cpp runs a round of the beam; Beside.cpp the
// policy and nested searches that run beside the beam or after it. (Inside the solver only.)
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/BestGame.h"
#include "solver/Crew.h"
#include "solver/GreedyMemory.h"
#include "solver/Lane.h"
#include "solver/Solver.h"
#include "solver/SolverBoard.h"
#include "solver/TranspositionTable.h"
#include "solver/WideningSchedule.h"

namespace tessaron::solver {

using Clock = std::chrono::steady_clock;

inline Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

inline uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Paths tried for the bound on the longest chain (a tenth of a second at most).
constexpr double kBoundPaths = 4e6;

struct Move {
    uint8_t cell;
    int16_t points;
    int16_t rank;  // lower is tried first
};

class Searcher {
public:
    Searcher(const std::array<int16_t, 64>& cells, const SolveOptions& opt);
    ~Searcher();

    SolveResult run();
    SolveResult runGreedy();

private:
    class Beam;
    class Beside;

    // Solver.cpp: the clock, the stop test, the answer.
    Clock::time_point now() const { return opt_.clock ? start_ + toDuration(opt_.clock()) : Clock::now(); }
    // The one stop test: a stop asked for, or `deadline` passed.
    bool stopped(Clock::time_point deadline) const;
    // The same, and the state limit reached: the end of the whole solve.
    bool outOfTime() const;
    // The same, looking at the clock only every few children.
    bool outOfTime(Lane& lane) const {
        if (opt_.maxStates && states_ >= opt_.maxStates) return true;
        return (++lane.ticks & 15) == 0 && outOfTime();
    }
    SolveResult result(bool exact) const;
    // The work done: states in a solve limited by states, seconds otherwise.
    double spent() const;
    // Depth-first rounds and beam rounds in turn as `schedule` plans them; true when a depth-first
    // round proved the best game best.
    bool takeTurns(WideningSchedule& schedule, Beside* beside);

    // Rollout.cpp: the greedy games.
    int32_t rollout(Lane& lane, Board b, Analysis& a, int& length);
    int32_t greedyClick(const Board& b, const Analysis& a, int& cell) const;
    int32_t rolloutValue(Lane& lane, Board b, uint64_t changed);
    void playGreedy();
    void takeKnown();

    // DepthFirst.cpp: the proof.
    int32_t value(int depth, int32_t alpha);
    int32_t splitValue(int depth, int32_t alpha);
    int32_t movesValue(int depth, int32_t alpha, int32_t bound, int ttMove, int& bestMove);
    bool dfsRound(uint64_t stateBudget, Clock::time_point until);
    void reconstruct(Board b, int32_t v, std::vector<uint8_t>& out);

    // Beam.cpp: the beam's memory and its rounds.
    size_t sizeBeam();
    void beamRound(size_t width, const std::vector<uint8_t>& prefix, uint64_t seed);

    // Beside.cpp: the searches beside the beam and after it.
    double beamShare(double seconds) const;
    void searchPolicies(double seconds);
    void searchNested(Beside* beside);
    void adopt(Beside* beside);

    SolveOptions opt_;
    Board root_;
    Geometry geo_;
    TranspositionTable table_;
    std::vector<Board> stack_;
    std::vector<Analysis> analyses_;
    std::vector<std::array<Move, 64>> moves_;
    std::unique_ptr<std::atomic<uint64_t>[]> rolloutSlots_;
    GreedyMemory rolloutMemory_;  // in rolloutSlots_, shared by the beam's threads
    size_t beamBytes_ = 0;        // what the beam's generations and links may take
    size_t bytesPerWidth_ = 0;
    size_t typicalGame_ = 0;
    size_t linkBytes_ = 0;
    unsigned threads_ = 1;
    std::vector<std::unique_ptr<Lane>> lanes_;  // the first is the solve's own thread's
    std::unique_ptr<Crew> crew_;                // the other threads, once a beam needs them
    // Offered to under its lock by the beam's threads while a generation runs, read by the
    // policy search beside; between generations the solve's own thread alone offers.
    BestGame best_;
    int32_t bound_ = INT32_MAX;
    uint64_t states_ = 0;
    uint64_t roundLimit_ = UINT64_MAX;  // a depth-first round stops when states_ passes it
    bool abort_ = false;
    bool unlimited_ = false;  // while a proven game is written out, nothing stops the search
    Clock::time_point start_, deadline_, roundEnd_;
};

}  // namespace tessaron::solver
