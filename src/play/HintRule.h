// SPDX-License-Identifier: MIT
#pragma once
// What ﾋﾝﾄ frames, in one place, so that the game and the hint bench play the same hint.
//
// A hint's search runs from the position for kHintSeconds, building on the best game already
// known from it; its game is then offered to the known games (which replay it and play it on
// greedily where it stops short). The hint is the first click of the best game known from the
// position after that: the search's own game, unless an earlier search or the player's own game
// scores more (on a tie the game known first stays).
#include <vector>

#include "engine/Chain.h"
#include "play/KnownGames.h"

namespace tessaron {

// The hint from `cells` once the search's game from them has been offered to `known`; -1 when
// no game from `cells` is known.
int HintClick(const KnownGames& known, const BoardCells& cells);

// The search's own answer as a hint would use it: its game offered, and the hint from `cells`.
int LearnHint(KnownGames& known, const BoardCells& cells, const std::vector<int>& searched);

}  // namespace tessaron
