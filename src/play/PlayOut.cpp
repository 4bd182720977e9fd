// SPDX-License-Identifier: MIT
#include "play/PlayOut.h"

#include "engine/Chain.h"
#include "game/CellPress.h"
#include "game/Game.h"
#include "play/Playback.h"

namespace tessaron {

namespace {

// A game with nothing attached: no window, no record, a fixed random source nobody draws from.
class ScratchGame {
public:
    ScratchGame() {
        g_.setRandom(std::make_unique<SystemRandom>(1u));
        g_.ModeWord = "Mission";
        g_.gameEnd = [] {};
    }

    Game& on(const Cells& cells) {
        g_.PlayState = "Ready";
        for (int i = 0; i < kCellCount; ++i) {
            g_.ShowBoard.cells[i] = g_.WorkBoard.cells[i] = cells[i];
            g_.showCell(i, cells[i]);
        }
        return g_;
    }

private:
    Game g_;
};

// The work of one click: the chain resolution leaves the final board in WorkBoard at once.
ClickOutcome playOn(ScratchGame& scratch, const Cells& cells, int cell) {
    ClickOutcome out;
    out.cells = cells;
    if (cell < 0 || cell >= kCellCount || !isArrow(cells[cell])) return out;
    Game& g = scratch.on(cells);
    CellPress(g, cell);
    if (g.PlayState != "Go") return out;
    out.launched = true;
    out.cells = g.WorkBoard.cells;
    out.points = ScriptPoints(g.script);
    return out;
}

}  // namespace

ClickOutcome PlayClick(const Cells& cells, int cell) {
    ScratchGame scratch;
    return playOn(scratch, cells, cell);
}

bool BoardOver(const Cells& cells) {
    ScratchGame scratch;
    return TestClear(scratch.on(cells));
}

int ArrowCount(const Cells& cells) {
    int n = 0;
    for (int16_t c : cells) n += isArrow(c) ? 1 : 0;
    return n;
}

GreedyGame PlayGreedy(const Cells& start) {
    ScratchGame scratch;
    GreedyGame game;
    Cells cells = start;
    while (!TestClear(scratch.on(cells))) {
        int bestCell = -1;
        int32_t bestPoints = -1;
        int bestLeft = kCellCount + 1;
        Cells bestCells{};
        for (int c = 0; c < kCellCount; ++c) {
            const ClickOutcome o = playOn(scratch, cells, c);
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
