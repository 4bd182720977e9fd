// SPDX-License-Identifier: MIT
#include "history/Review.h"

#include <algorithm>
#include <chrono>

#include "engine/Chain.h"
#include "solver/Solver.h"

namespace tessaron::history {

namespace {

void findWorst(Review& r) {
    r.worst = -1;
    int32_t most = 0;
    for (size_t i = 0; i < r.clicks.size(); ++i) {
        if (r.clicks[i].lost > most) {
            most = r.clicks[i].lost;
            r.worst = static_cast<int>(i);
        }
    }
}

}  // namespace

Review reviewGame(const std::array<int16_t, 64>& start, const std::vector<int>& clicks,
                  const ReviewOptions& options, const ReviewProgress& progress) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto elapsed = [&] {
        return options.clock ? options.clock() : std::chrono::duration<double>(Clock::now() - began).count();
    };

    // The positions before each click, and the one after the last.
    std::vector<BoardCells> positions{start};
    Review r;
    bool overAfterLast = TestClear(start);
    int searches = 0;  // the positions to search: every one a click changed, and the last
    for (int cell : clicks) {
        const ClickResult c = ResolveClick(positions.back(), cell);
        ClickReview cr;
        cr.cell = cell;
        cr.points = c.points;
        cr.idle = c.cells == positions.back();
        if (!cr.idle) ++searches;
        r.clicks.push_back(cr);
        positions.push_back(c.cells);
        overAfterLast = c.over || TestClear(c.cells);
    }
    const int n = static_cast<int>(clicks.size());

    solver::SolveOptions so;
    so.maxStates = options.maxStates;
    so.threads = options.threads;
    so.stop = options.stop;
    auto stopped = [&] { return options.stop && options.stop->load(std::memory_order_relaxed); };
    // A search given less than this would answer no better than the greedy player, slower.
    constexpr double kLeastShare = 0.01;
    // The share of what is left for each of the `waiting` searches still to come; 0 once spent.
    auto share = [&](int waiting) {
        const double left = options.seconds - elapsed();
        const double each = left / std::max(1, waiting);
        return each >= kLeastShare ? each : 0.0;
    };
    // Out of time: the best the game itself reached from here, or the greedy player's.
    auto quick = [&](const BoardCells& position, int32_t gameLine, const std::vector<int>& line) {
        solver::SolveResult s = solver::greedy(position);
        if (s.best < gameLine) {
            s.best = gameLine;
            s.moves = line;
        }
        s.exact = false;
        return s;
    };

    // The best from the position after the last click: nothing when the game is over there.
    // Each position's search builds on the game from the one after it: the click played and the
    // best found from there, so that a click is never said to lose what the search only missed.
    int32_t bestAfter = 0;
    bool exactAfter = true;
    std::vector<int> lineAfter;
    if (n > 0 && !overAfterLast) {
        so.seconds = share(searches + 1);
        const solver::SolveResult s =
            so.seconds > 0 || so.maxStates > 0 ? solver::solve(positions[n], so) : quick(positions[n], 0, {});
        bestAfter = s.best;
        exactAfter = s.exact;
        lineAfter = s.moves;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (stopped()) return r;
        ClickReview& cr = r.clicks[i];
        if (cr.idle) {
            // The same position as after it: the same best, and nothing given away.
            cr.bestBefore = bestAfter;
            cr.exact = exactAfter;
            cr.better = -1;
            cr.lost = 0;
            if (progress) progress(i, r);
            continue;
        }
        so.seconds = share(searches);
        --searches;
        so.known = lineAfter;
        so.known.insert(so.known.begin(), clicks[static_cast<size_t>(i)]);
        const bool search = so.seconds > 0 || so.maxStates > 0;
        const solver::SolveResult s =
            search ? solver::solve(positions[i], so) : quick(positions[i], cr.points + bestAfter, so.known);
        if (stopped()) return r;  // a search cut short by the stop proves nothing
        cr.examined = search;
        cr.bestBefore = s.best;
        cr.exact = s.exact;
        if (!s.moves.empty() && s.best > cr.points + bestAfter) cr.better = s.moves.front();
        // The game itself went this far from here: a search cut short may have found less.
        lineAfter = s.moves;
        if (!s.exact && cr.points + bestAfter > cr.bestBefore) {
            cr.bestBefore = cr.points + bestAfter;
            cr.better = -1;
            lineAfter = so.known;
        }
        cr.lost = cr.bestBefore - cr.points - bestAfter;
        bestAfter = cr.bestBefore;
        exactAfter = cr.exact;
        findWorst(r);
        if (progress) progress(i, r);
    }
    r.complete = !stopped();
    return r;
}

}  // namespace tessaron::history
