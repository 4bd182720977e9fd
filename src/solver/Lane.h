// SPDX-License-Identifier: MIT
#pragma once
// What one thread of the searcher works with: the boards of the beam and the greedy games played
// out from them. Each thread has a lane of its own, so that a generation shared out among them
// needs no lock but the best game's.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/SolverBoard.h"

namespace tessaron::solver {

// Every click removes a tile or moves one forward by at least a cell, and a tile has at most 7
// cells ahead of it, so no game has more than 63 x 8 clicks; the search also takes one level for
// each split of a board into its parts (at most 63).
constexpr int kMaxGame = 63 * 8;
constexpr int kMaxDepth = kMaxGame + 64;

// A board of the beam, and how it was reached.
struct BeamNode {
    Board b;
    int32_t g;     // earned on the way
    int32_t eval;  // g and what the greedy game earns after it
    uint32_t parent;
    uint8_t move;
};

// A board of one greedy game, and what that game earned before it.
struct RolloutEntry {
    uint64_t key;
    int32_t value;
};

struct Lane {
    std::vector<uint8_t> rollout;       // the clicks of the greedy game played out last
    std::vector<RolloutEntry> visited;  // boards of one greedy game, and what it earned before each
    uint64_t own = 0;
    uint64_t* states = &own;  // where its boards are counted
    Analysis a, na;
    ChainMap map, parentMap;        // the chains of the board a greedy game is on, and of the node expanded
    std::array<BeamNode, 64> kids;  // the children of the node expanded
    std::array<uint64_t, 64> kidsChanged;  // and the cells their clicks changed
    unsigned ticks = 0;                    // children looked at, for the time checks
    std::vector<BeamNode> next;            // its candidates of the generation
    std::vector<uint32_t> slot;            // the same by board: 1 + index, 0 for none
    std::vector<uint8_t> game;             // a game it found, as it is offered

    Lane() : rollout(kMaxGame + 1), visited(kMaxGame + 1) {}
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;
};

}  // namespace tessaron::solver
