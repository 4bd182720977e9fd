// SPDX-License-Identifier: MIT
#pragma once
// A click played out on the rules alone, away from the window's game: what the hint, the
// solution and the puzzle maker's tools need to know about a click before anyone makes it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Board.h"

namespace tessaron {

using Cells = std::array<int16_t, kCellCount>;

struct ClickOutcome {
    Cells cells{};          // the board once the chain has played out
    int32_t points = 0;     // what the playback adds for it
    bool launched = false;  // false when the cell holds no arrow tile
};

// The chain a click on `cell` sets off, resolved and scored as the game does it.
ClickOutcome PlayClick(const Cells& cells, int cell);

// True when no two arrow tiles can ever meet again.
bool BoardOver(const Cells& cells);

int ArrowCount(const Cells& cells);

struct GreedyGame {
    int32_t total = 0;
    std::vector<int> clicks;
};

// The player who always takes the click that scores most now; among equals the one that leaves
// fewest arrow tiles, then the lowest cell. Played to the end of the game.
GreedyGame PlayGreedy(const Cells& cells);

}  // namespace tessaron
