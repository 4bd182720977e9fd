// SPDX-License-Identifier: MIT
// The depth-first search that proves: the value of the rest of a game from a board with best
// play, cut off by the bound and by a table of boards already worked out, a board in parts
// worked out part by part; and the game that earns a proven value, written out again.
#include <algorithm>

#include "solver/Searcher.h"

namespace tessaron::solver {

// What the rest of the game from stack_[depth] earns with best play, when that is more than
// alpha; otherwise a number no greater than alpha that it does not exceed. (The board may lose
// its idle tiles on the way: they are worth nothing.)
int32_t Searcher::value(int depth, int32_t alpha) {
    ++states_;
    if (!unlimited_ && (states_ & 1023) == 0 && (outOfTime() || states_ >= roundLimit_ || now() >= roundEnd_))
        abort_ = true;
    if (abort_) return 0;

    Board& b = stack_[depth];
    Analysis& a = analyses_[depth];
    analyse(b, geo_, a);
    if (a.over()) return 0;
    dropIdle(b, a);

    int ttMove = -1;
    int32_t bound = INT32_MAX;
    if (const TableEntry* e = table_.probe(b.hash)) {
        if (e->upper <= alpha || e->exact) return e->upper;
        bound = e->upper;
        ttMove = e->move;
    }
    measure(b, geo_, a);
    if (a.bound <= alpha) return a.bound;
    refine(b, geo_, a);
    bound = std::min(bound, a.bound);
    if (bound <= alpha) return bound;
    if (depth + 1 >= kMaxDepth) {  // cannot happen (see kMaxDepth); never claim a value then
        abort_ = true;
        return 0;
    }

    const uint64_t before = states_;
    int bestMove = 0;
    const int32_t result =
        a.parts > 1 ? splitValue(depth, alpha) : movesValue(depth, alpha, bound, ttMove, bestMove);
    if (abort_) return 0;
    table_.store(b.hash, result, result > alpha, bestMove, states_ - before);
    return result;
}

// Parts are separate games: their values add up. Each part is asked only for what it must earn
// for the sum to beat alpha, counting the others at their bounds.
int32_t Searcher::splitValue(int depth, int32_t alpha) {
    const Analysis& a = analyses_[depth];
    int32_t earned = 0, rest = a.bound;
    for (int i = 0; i < a.parts; ++i) {
        rest -= a.partBound[i];
        stack_[depth + 1] = partBoard(stack_[depth], a.part[i]);
        const int32_t partAlpha = alpha - earned - rest;
        const int32_t r = value(depth + 1, partAlpha);
        if (abort_) return 0;
        if (r <= partAlpha) return earned + r + rest;  // the sum cannot beat alpha
        earned += r;
    }
    return earned;
}

int32_t Searcher::movesValue(int depth, int32_t alpha, int32_t bound, int ttMove, int& bestMove) {
    const Board& b = stack_[depth];
    const Analysis& a = analyses_[depth];
    auto& moves = moves_[depth];
    int n = 0;
    forEachBit(a.active, [&](int p) {
        Board t = b;
        const int32_t pts = launch(t, p).points;
        table_.prefetch(t.hash);
        Move& m = moves[n++];
        m.cell = static_cast<uint8_t>(p);
        m.points = static_cast<int16_t>(pts);
        // The remembered best first, then the biggest chains, then tiles that can hit.
        m.rank =
            static_cast<int16_t>(p == ttMove ? INT16_MIN : -pts * 2 - static_cast<int>((a.hitters >> p) & 1));
    });
    std::sort(moves.begin(), moves.begin() + n, [](const Move& x, const Move& y) { return x.rank < y.rank; });

    int32_t localBest = 0;  // every board is worth 0 at least
    bestMove = moves[0].cell;
    for (int i = 0; i < n; ++i) {
        const Move& m = moves[i];
        Board& child = stack_[depth + 1];
        child = b;
        launch(child, m.cell);
        const int32_t r = m.points + value(depth + 1, std::max(alpha, localBest) - m.points);
        if (abort_) return 0;
        if (r > localBest) {
            localBest = r;
            bestMove = m.cell;
        }
        if (localBest >= bound) break;
    }
    return localBest;
}

// Appends to `out` a whole game from b that earns v, which the search has proven best.
void Searcher::reconstruct(Board b, int32_t v, std::vector<uint8_t>& out) {
    Analysis a;
    for (;;) {
        analyse(b, geo_, a);
        if (a.over() || out.size() >= kMaxGame) return;
        dropIdle(b, a);
        measure(b, geo_, a);
        if (a.parts > 1) {
            const Analysis parts = a;
            for (int i = 0; i < parts.parts; ++i) {
                const Board pb = partBoard(b, parts.part[i]);
                stack_[0] = pb;
                const int32_t pv = value(0, -1);
                reconstruct(pb, pv, out);
            }
            return;
        }
        // A click whose chain and the best rest after it make up v. Nothing after a click can
        // earn more than v less its points, so a click that earns v itself always does.
        // Bigger chains are tried first, so that the game reads as a player would play it.
        std::array<Move, 64> moves;
        int n = 0;
        forEachBit(a.active, [&](int p) {
            Board c = b;
            const int32_t pts = launch(c, p).points;
            moves[n++] = {static_cast<uint8_t>(p), static_cast<int16_t>(pts), static_cast<int16_t>(-pts)};
        });
        std::stable_sort(moves.begin(), moves.begin() + n,
                         [](const Move& x, const Move& y) { return x.rank < y.rank; });
        int found = -1;
        int32_t foundPoints = 0;
        for (int i = 0; i < n && found < 0; ++i) {
            const Move& m = moves[i];
            if (m.points > v) continue;
            if (m.points < v) {
                stack_[0] = b;
                launch(stack_[0], m.cell);
                if (value(0, v - m.points - 1) < v - m.points) continue;
            }
            found = m.cell;
            foundPoints = m.points;
        }
        if (found < 0) return;  // cannot happen for a proven v
        launch(b, found);
        out.push_back(static_cast<uint8_t>(found));
        v -= foundPoints;
    }
}

// One depth-first round from the start with the best game so far to beat; true when it finished,
// which proves the best game best.
bool Searcher::dfsRound(uint64_t stateBudget, Clock::time_point until) {
    abort_ = false;
    roundLimit_ = stateBudget ? states_ + stateBudget : UINT64_MAX;
    roundEnd_ = until;
    stack_[0] = root_;
    const int32_t v = value(0, best_.points());
    if (abort_) return false;
    if (v > best_.points()) {
        unlimited_ = true;
        std::vector<uint8_t> game;
        game.reserve(kMaxGame);
        reconstruct(root_, v, game);
        unlimited_ = false;
        // Offered under the lock: a policy search beside the beam may be reading the best game.
        best_.offer(v, game);
    }
    return true;
}

}  // namespace tessaron::solver
