#pragma once
// The game commands: deal, start a puzzle, restart, undo, clear, and the undo menu switches.
// A command that replaces the board ends a playback under way: the rest of its script is never
// shown on the new board and its points are never added.
#include "engine/Game.h"

namespace tessaron {

void RandomMake(Game& g);
void MissionMake(Game& g);
void Replace(Game& g);
void Clear(Game& g);
void UndoMove(Game& g);
void UndoMenuOn(Game& g);
void UndoMenuOff(Game& g);

// The deal's draws: 15 x r and 63 x r rounded to the nearest whole number, halves to even.
int16_t dealCode(double r);
int16_t dealFaceCell(double r);

// Deals into `cells` exactly as RandomMake does.
void dealBoard(RandomSource& random, std::array<int16_t, kCellCount>& cells);

}  // namespace tessaron
