// SPDX-License-Identifier: MIT
#include "play/HintRule.h"

namespace tessaron {

int HintClick(const KnownGames& known, const BoardCells& cells) {
    const KnownGame* best = known.best(cells);
    return best && !best->moves.empty() ? best->moves.front() : -1;
}

int LearnHint(KnownGames& known, const BoardCells& cells, const std::vector<int>& searched) {
    known.offer(cells, searched);
    return HintClick(known, cells);
}

}  // namespace tessaron
