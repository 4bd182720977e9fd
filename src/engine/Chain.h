#pragma once
// Chain resolution (the play half of a board-cell press) and the game-over test.
#include "engine/Game.h"

namespace tessaron {

constexpr int kLeftButton = 1;

// Mouse press on board cell `cell`. In edit mode the editor paints; otherwise the face toggles
// or, while no chain plays, the arrow tile is launched and its whole chain resolved into the
// script, with PlayState "Go" for the playback.
void CellPress(Game& g, int cell, int button = kLeftButton);

// One launch of the tile in WorkBoard[CurCell]; leaves CurCell where the chain goes on or ends.
void MovTile(Game& g);

// True when no collision between two arrow tiles can ever happen again.
bool TestClear(Game& g);

}  // namespace tessaron
