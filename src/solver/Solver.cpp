// SPDX-License-Identifier: MIT
// solve() and greedy(): the searcher's turns of depth-first and beam rounds, and what runs
// beside and after them on a big board, from the first greedy game to the answer.
#include "solver/Solver.h"

#include <algorithm>
#include <thread>

#include "solver/Beside.h"
#include "solver/Searcher.h"

namespace tessaron::solver {

namespace {

// Boards with more tiles that can meet than this are too big to finish: the depth-first rounds
// there get a tenth of the time of the beam rounds instead of as much.
constexpr int kBigBoard = 24;
// Beyond this many the depth-first rounds get three hundredths: they only ever confirm the best.
constexpr int kHugeBoard = 40;

unsigned threadsFor(const SolveOptions& opt) {
    if (opt.maxStates) return 1;
    const unsigned n = opt.threads ? opt.threads : std::thread::hardware_concurrency();
    return std::clamp(n, 1u, 256u);
}

}  // namespace

Searcher::Searcher(const std::array<int16_t, 64>& cells, const SolveOptions& opt)
    : opt_(opt), root_(makeBoard(cells)), geo_(root_), table_(opt.tableBytes), stack_(kMaxDepth + 1),
      analyses_(kMaxDepth + 1), moves_(kMaxDepth + 1), threads_(threadsFor(opt)), start_(Clock::now()) {
    for (unsigned i = 0; i < threads_; ++i) lanes_.push_back(std::make_unique<Lane>());
    lanes_[0]->states = &states_;
    // Clamped so that a huge limit cannot overflow the clock.
    deadline_ = start_ + toDuration(std::clamp(opt.seconds, 0.0, 1e7));
}

Searcher::~Searcher() = default;

bool Searcher::stopped(Clock::time_point deadline) const {
    if (opt_.stop && opt_.stop->load(std::memory_order_relaxed)) return true;
    return now() >= deadline;
}

bool Searcher::outOfTime() const {
    if (opt_.maxStates && states_ >= opt_.maxStates) return true;
    return stopped(deadline_);
}

double Searcher::spent() const {
    return opt_.maxStates ? static_cast<double>(states_)
                          : std::chrono::duration<double>(now() - start_).count();
}

SolveResult Searcher::result(bool exact) const {
    SolveResult r;
    r.best = std::max(best_.points(), 0);
    r.moves.assign(best_.clicks().begin(), best_.clicks().end());
    r.exact = exact;
    r.bound = exact ? r.best : bound_;
    r.states = states_;
    r.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return r;
}

SolveResult Searcher::runGreedy() {
    playGreedy();
    return result(false);
}

SolveResult Searcher::run() {
    playGreedy();
    takeKnown();
    Analysis a;
    analyse(root_, geo_, a);
    if (a.over()) return result(true);
    // The bound to report, should the search not finish: about a hundredth of the time.
    const double pathsPerSecond = 4e5;
    bound_ = provenBound(root_, geo_,
                         static_cast<uint64_t>(std::clamp(opt_.seconds * pathsPerSecond, 1e4, kBoundPaths)));
    const bool big = bitCount(a.active) > kBigBoard;
    const bool huge = bitCount(a.active) > kHugeBoard;
    const size_t maxWidth = sizeBeam();

    // On big boards a solve limited by time gives the beam a share of it and the policy search
    // the rest, starting from the beam's best game.
    const bool byStates = opt_.maxStates != 0;
    const double fullLimit =
        byStates ? static_cast<double>(opt_.maxStates) : std::clamp(opt_.seconds, 0.0, 1e7);
    // With threads to share, the policy search runs beside the beam on half of them instead.
    const bool together = !byStates && big && threads_ >= 2;
    const double share = byStates || !big || together ? 1.0 : beamShare(fullLimit);
    const double limit = fullLimit * share;
    if (share < 1.0) deadline_ = start_ + toDuration(limit);
    std::unique_ptr<Beside> beside;
    if (together) {
        const unsigned policyThreads = threads_ / 2;
        threads_ -= policyThreads;
        beside = std::make_unique<Beside>(*this, policyThreads);
    }

    WideningSchedule schedule(byStates, big, huge, maxWidth, limit);
    if (takeTurns(schedule, beside.get())) return result(true);
    if (beside) {
        states_ += beside->finish();
        adopt(beside.get());
    }
    if (share < 1.0) {
        deadline_ = start_ + toDuration(fullLimit);
        if (!outOfTime()) searchPolicies(fullLimit);
    }
    return result(false);
}

bool Searcher::takeTurns(WideningSchedule& schedule, Beside* beside) {
    const bool byStates = opt_.maxStates != 0;
    for (;;) {
        adopt(beside);
        if (dfsRound(byStates ? schedule.stateSlice() : 0,
                     byStates ? deadline_ : now() + toDuration(schedule.slice())))
            return true;
        if (outOfTime()) return false;
        const Clock::time_point beamStart = now();
        const uint64_t beamStates = states_;
        const double before = spent();
        const size_t gameBefore = best_.clicks().size();
        const BeamPlan& plan = schedule.next();
        if (opt_.onRound)
            opt_.onRound(std::vector<int>(plan.prefix.begin(), plan.prefix.end()), plan.seed, plan.width);
        beamRound(plan.width, plan.prefix, plan.seed);
        if (outOfTime()) return false;
        schedule.learnCost(
            before, [this] { return spent(); }, gameBefore);
        schedule.pace(std::chrono::duration<double>(now() - beamStart).count(), states_ - beamStates);
        const double left = schedule.left(spent());
        if (!schedule.plan(left, best_.points(), best_.clicks(), beside != nullptr)) {
            searchNested(beside);
            return false;
        }
    }
}

SolveResult solve(const std::array<int16_t, 64>& cells, const SolveOptions& options) {
    auto s = std::make_unique<Searcher>(cells, options);
    return s->run();
}

SolveResult greedy(const std::array<int16_t, 64>& cells) {
    SolveOptions o;
    o.tableBytes = 0;
    auto s = std::make_unique<Searcher>(cells, o);
    return s->runGreedy();
}

int32_t upperBound(const std::array<int16_t, 64>& cells) {
    const Board b = makeBoard(cells);
    const Geometry geo(b);
    return provenBound(b, geo, static_cast<uint64_t>(kBoundPaths));
}

}  // namespace tessaron::solver
