// SPDX-License-Identifier: MIT
#pragma once
// The step script a chain resolves into, how its playback reads each step, and its points.
#include <array>
#include <cstdint>

#include "engine/Board.h"

namespace tessaron {

// Every chain fits: a launch writes at most 2 x 4 + 1 steps and each arrow tile is launched at
// most once per chain, so 64 launches bound it.
constexpr int kScriptCapacity = kCellCount * 9;

struct StepScript {
    std::array<int16_t, kScriptCapacity> StepCode{};
    std::array<int16_t, kScriptCapacity> StepCell{};
    int16_t StepCount = 0;
};

// n collisions in one chain score n x (n + 1) / 2.
constexpr int32_t ChainPoints(int32_t collisions) { return collisions * (collisions + 1) / 2; }

enum class StepKind { Pair, FaceHit, Collision, LastVacate };

// How the tick treats step k of the script (k < StepCount): a vacate step followed by a move
// step shows as one pair; a face step hurts; any other vacate step is a collision unless it is
// the last step (a tile that left the board).
StepKind classifyStep(const StepScript& s, int k);

// The points the playback of the whole script adds (0 for a chain into the face).
int32_t ScriptPoints(const StepScript& s);

}  // namespace tessaron
