// SPDX-License-Identifier: MIT
// The searches beside the beam and after it: how each is set up, when it stops, and how its
// best game reaches the beam's (see Beside.h).
#include "solver/Beside.h"

#include "solver/NestedSearch.h"

namespace tessaron::solver {

namespace {

// Once the beam has stopped widening, a time-limited solve with the policy search beside it
// walks back along the best game with a nested search of two levels instead of more beams; its
// greedy games click any tile that can still meet another this many times in a thousand, so
// that runs from one board find different games (without, a walk finds the same games again).
constexpr int kNestedNoise = 10;
// The share of a time-limited solve on a big board that the beam takes before the policy search
// (within a second or two the beam's games are the better ones for longer).
constexpr double kBeamShare = 0.5;
constexpr double kShortBeamShare = 0.7;

}  // namespace

Searcher::Beside::Beside(Searcher& s, unsigned threads) : s_(s), deadline_(s.deadline_) {
    startPoints_ = s.best_.snapshot(start_);
    po_.threads = threads;
    // Two levels, whatever the time: a run of three takes twenty seconds or more, and in all
    // that time its threads would not learn from the beam's best at their fresh starts.
    po_.level = 2;
    po_.iterations = 100;
    po_.seed = 1;
    po_.known = [this](int32_t& points, std::vector<uint8_t>& clicks) {
        points = s_.best_.snapshot(clicks);
        return true;
    };
    thread_ = std::jthread([this] { search(); });
}

void Searcher::Beside::search() {
    const FoundGame found = [this](int32_t points, const std::vector<uint8_t>& clicks) {
        found_.offer(points, clicks);
    };
    const uint64_t n = policySearch(
        s_.root_, s_.geo_, start_, startPoints_, po_,
        [this] { return stop_.load(std::memory_order_relaxed) || s_.stopped(deadline_); }, found);
    states_.store(n);
}

uint64_t Searcher::Beside::finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return states_.exchange(0);
}

// The best game of the policy search beside the beam, when it beats the beam's.
void Searcher::adopt(Beside* beside) {
    if (!beside) return;
    int32_t points = 0;
    std::vector<uint8_t> clicks;
    if (beside->better(best_.points(), points, clicks)) best_.offer(points, clicks);
}

// The beam's share of a time-limited solve on a big board: the beam finds good games soonest, the
// policy search goes on finding better ones where the beam has stopped widening.
double Searcher::beamShare(double seconds) const { return seconds < 2.0 ? kShortBeamShare : kBeamShare; }

void Searcher::searchPolicies(double seconds) {
    PolicySearchOptions po;
    po.threads = threads_;
    // A run of two levels takes about a fifth of a second on one thread, of three about twenty.
    po.level = seconds >= 20 ? 3 : 2;
    po.iterations = 100;
    po.seed = 1;
    const Clock::time_point deadline = deadline_;
    std::vector<uint8_t> start;
    const int32_t points = best_.snapshot(start);
    states_ += policySearch(
        root_, geo_, start, points, po, [&] { return stopped(deadline); },
        [&](int32_t p, const std::vector<uint8_t>& clicks) { best_.offer(p, clicks); });
}

// The nested search on the beam's threads for the rest of the time, from the best game known
// (the policy search's too, taken whenever a run starts).
void Searcher::searchNested(Beside* beside) {
    NestedSearchOptions no;
    no.threads = threads_;
    no.level = 2;
    no.noise = kNestedNoise;
    no.memory = rolloutMemory_.slots;
    no.memoryMask = rolloutMemory_.mask;
    no.known = [this, beside](int32_t& points, std::vector<uint8_t>& clicks) {
        adopt(beside);
        points = best_.snapshot(clicks);
        return true;
    };
    const Clock::time_point deadline = deadline_;
    std::vector<uint8_t> start;
    const int32_t points = best_.snapshot(start);
    states_ += nestedSearch(
        root_, geo_, start, points, no, [&] { return stopped(deadline); },
        [&](int32_t p, const std::vector<uint8_t>& clicks) { best_.offer(p, clicks); });
}

}  // namespace tessaron::solver
