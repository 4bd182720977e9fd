// SPDX-License-Identifier: MIT
#pragma once
#include "game/Game.h"

namespace tessaron {

constexpr int kLeftButton = 1;

// Edit-mode board press: the left button paints the palette's tile, any other button empties
// the cell. The puzzle's best score and both scores restart from 0; the holder name stays.
void EditCellPress(Game& g, int cell, int button);

}  // namespace tessaron
