// SPDX-License-Identifier: MIT
#include "game/EditBranch.h"

namespace tessaron {

void EditCellPress(Game& g, int cell, int button) {
    const int16_t tile = button == kLeftButton ? g.PaletteTile : TileEmpty;
    g.GameHigh = 0;
    g.MissionBoard.best = 0;
    g.CurScore = 0;
    g.setScoreTexts("0", "0");
    g.ShowBoard.cells[cell] = tile;
    g.WorkBoard.cells[cell] = tile;
    g.MissionBoard.cells[cell] = tile;
    g.showCell(cell, tile);
}

}  // namespace tessaron
