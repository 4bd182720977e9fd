// SPDX-License-Identifier: MIT
// The greedy games the searcher plays: to the end from a board with their clicks (the first
// answer, the known game's end, a beam's find made sure of), and for their points alone, which
// the beam asks for every board it judges and so remembers by board.
#include <bit>

#include "solver/Searcher.h"

namespace tessaron::solver {

// The greedy game from b (analysed in a) to its end: its points, its clicks in the lane.
int32_t Searcher::rollout(Lane& lane, Board b, Analysis& a, int& length) {
    length = 0;
    int32_t g = 0;
    while (!a.over() && length < kMaxGame) {
        int bestCell = -1;
        const int32_t bestPoints = greedyClick(b, a, bestCell);
        launch(b, bestCell);
        g += bestPoints;
        lane.rollout[static_cast<size_t>(length++)] = static_cast<uint8_t>(bestCell);
        ++*lane.states;
        analyse(b, geo_, a);
    }
    return g;
}

// The click the greedy game makes on b: the most points at once, the lowest cell among equals.
int32_t Searcher::greedyClick(const Board& b, const Analysis& a, int& cell) const {
    int32_t points = 0;
    cell = bestClick(b, geo_, points);
    if (cell < 0) cell = std::countr_zero(a.active);  // nothing earns: the lowest that can still meet
    return points;
}

// What the greedy game from b earns, without its clicks: `lane.map` holds the chains of the board
// b was before a launch that changed `changed`, and is used up. The greedy game is a function of
// the board, so what it earns from every board on the way is remembered: sibling boards of the
// beam soon run into the same greedy games.
int32_t Searcher::rolloutValue(Lane& lane, Board b, uint64_t changed) {
    Analysis& a = lane.a;
    ChainMap& map = lane.map;
    int n = 0;
    int32_t g = 0, tail = 0;
    // Its entry was asked for by the caller, well before.
    if (rolloutMemory_.recall(b.hash, tail)) return tail;
    while (n < kMaxGame) {
        // A tile that cannot take part in a chain earns nothing, so when some click earns
        // points, the best of all tiles is the best of the active ones and the game goes on;
        // only a board without such a click needs the analysis. (Worked out before the look
        // at the memory, which takes a while to arrive.)
        map.update(b, geo_, changed);
        int32_t bestPoints = 0;
        int bestCell = map.best(b, bestPoints);
        if (n > 0 && rolloutMemory_.recall(b.hash, tail)) break;
        if (bestCell < 0) {
            analyse(b, geo_, a);
            if (a.over()) break;
            bestCell = std::countr_zero(a.active);
        }
        lane.visited[static_cast<size_t>(n++)] = {b.hash, g};
        g += bestPoints;
        changed = launch(b, bestCell).changed;
        rolloutMemory_.prefetch(b.hash);
        ++*lane.states;
    }
    const int32_t total = g + tail;
    for (int i = 0; i < n; ++i) {
        const RolloutEntry& v = lane.visited[static_cast<size_t>(i)];
        rolloutMemory_.remember(v.key, total - v.value);
    }
    return total;
}

void Searcher::playGreedy() {
    Analysis a;
    analyse(root_, geo_, a);
    int length = 0;
    Lane& lane = *lanes_[0];
    const int32_t g = rollout(lane, root_, a, length);
    best_.offer(g, std::vector<uint8_t>(lane.rollout.begin(), lane.rollout.begin() + length));
}

// The known game, when it beats the greedy one: the beam then walks back along it, the depth-first
// rounds have it to beat, and the policy search learns from it.
void Searcher::takeKnown() {
    if (opt_.known.empty()) return;
    Board b = root_;
    Analysis a;
    analyse(b, geo_, a);
    Lane& lane = *lanes_[0];
    std::vector<uint8_t> game;
    int32_t g = 0;
    for (int c : opt_.known) {
        if (a.over() || c < 0 || c >= 64 || !isTile(b.cells[static_cast<size_t>(c)])) break;
        g += launch(b, c).points;
        game.push_back(static_cast<uint8_t>(c));
        analyse(b, geo_, a);
    }
    // (Every click of a game moves a tile forward or removes one, so the whole stays within
    // kMaxGame clicks, as any game does.)
    int length = 0;
    g += rollout(lane, b, a, length);
    game.insert(game.end(), lane.rollout.begin(), lane.rollout.begin() + length);
    best_.offer(g, game);
}

}  // namespace tessaron::solver
