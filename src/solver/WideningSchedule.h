// SPDX-License-Identifier: MIT
#pragma once
// Which beam round a solve runs next, and how long the depth-first round before it may take.
//
// Depth-first rounds and beam rounds take turns, the depth-first ones allowed about as long as
// the beam took (a tenth of that on big boards, three hundredths on huge ones): small boards
// finish in the first round, big ones get ever wider beams (four times as wide each round: fewer
// restarts beat finer steps), the last as wide as the work left allows. A beam as wide as memory
// allows, or one that cannot widen in the work left, is followed by beams that look elsewhere:
// from boards on the way of the best game (its first clicks kept, the rest played anew), and from
// the start with the judgements shaken by a seed of the round; in a solve limited by time with
// the policy search beside, by the nested search instead. Work is counted in states when states
// are limited, so that such a solve repeats exactly (the mission pack was dealt with its widths:
// keep them); otherwise in seconds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaron::solver {

// A beam round: its width, the clicks of the best game it starts after, the seed that shakes
// its judgements (0: none).
struct BeamPlan {
    size_t width = 1;
    std::vector<uint8_t> prefix;
    uint64_t seed = 0;
};

class WideningSchedule {
public:
    // `limit`: the work the beam may take in all; `big`, `huge`: boards whose depth-first rounds
    // get less (see kBigBoard).
    WideningSchedule(bool byStates, bool big, bool huge, size_t maxWidth, double limit);

    const BeamPlan& next() const { return plan_; }
    // What the depth-first round before it may take.
    double slice() const { return slice_; }
    uint64_t stateSlice() const { return stateSlice_; }

    // After the round of next(): `before` the work spent when it started, `spent()` the work spent
    // now (asked only when needed: on a counted clock every ask counts), `gameBefore` the clicks
    // of the best game it started from.
    void learnCost(double before, const std::function<double()>& spent, size_t gameBefore);
    // The seconds and states the round took, for the depth-first round after it.
    void pace(double beamSeconds, uint64_t beamStates);
    // The work left for beams once the depth-first round is allowed its share.
    double left(double spent) const;
    // Plans the round after, from the best game now (`points`, `clicks`); false when a solve
    // limited by time is to go on with the nested search (`nestedBeside`) instead of more beams.
    bool plan(double left, int32_t points, const std::vector<uint8_t>& clicks, bool nestedBeside);

private:
    // The named steps, in the order they are tried.
    bool widenByFour(double fits);
    bool widenToFit(double fits);
    void lookElsewhere(double fits, const std::vector<uint8_t>& clicks);
    void walkBack(double left, int32_t points, const std::vector<uint8_t>& clicks);

    const bool byStates_, big_, huge_;
    const size_t maxWidth_;
    const double limit_;
    BeamPlan plan_;
    double slice_ = 0.05;
    uint64_t stateSlice_ = 50000;
    double perWidth_ = 0;  // work of a beam from the start, per unit of width
    bool widened_ = false;
    uint64_t tries_ = 0;  // rounds that looked elsewhere, limited by states
    // The walk back along the best game (limited by time): the work of its beams per unit of
    // width and click left to play, the best it set out to beat, how far along it has come, and
    // the seeds of its shaken rounds.
    double perStep_ = 0;
    int32_t sweepBest_ = -1;
    size_t sweep_ = 0;
    uint64_t shakes_ = 0;
};

}  // namespace tessaron::solver
