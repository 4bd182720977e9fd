// SPDX-License-Identifier: MIT
#include "play/PlayOut.h"

#include "engine/Chain.h"

namespace tessaron {

ClickOutcome PlayClick(const Cells& cells, int cell) {
    const ClickResult r = ResolveClick(cells, cell);
    ClickOutcome out;
    out.cells = r.cells;
    out.points = r.points;
    out.launched = cell >= 0 && cell < kCellCount && isArrow(cells[cell]);
    return out;
}

bool BoardOver(const Cells& cells) { return TestClear(cells); }

int ArrowCount(const Cells& cells) {
    int n = 0;
    for (int16_t c : cells) n += isArrow(c) ? 1 : 0;
    return n;
}

GreedyGame PlayGreedy(const Cells& start) {
    GreedyGame game;
    Cells cells = start;
    while (!TestClear(cells)) {
        int bestCell = -1;
        int32_t bestPoints = -1;
        int bestLeft = kCellCount + 1;
        Cells bestCells{};
        for (int c = 0; c < kCellCount; ++c) {
            const ClickOutcome o = PlayClick(cells, c);
            if (!o.launched) continue;
            const int left = ArrowCount(o.cells);
            if (o.points > bestPoints || (o.points == bestPoints && left < bestLeft)) {
                bestCell = c;
                bestPoints = o.points;
                bestLeft = left;
                bestCells = o.cells;
            }
        }
        if (bestCell < 0) break;  // cannot happen while a collision is possible
        game.total += bestPoints;
        game.clicks.push_back(bestCell);
        cells = bestCells;
    }
    return game;
}

}  // namespace tessaron
