// SPDX-License-Identifier: MIT
#pragma once
// What makes a proved board of a grade, checked from the rules rather than from the generator's
// say: the daily puzzle's and the new puzzles' tests share it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/BoardCode.h"
#include "engine/Chain.h"
#include "files/Grades.h"

namespace tessaron {

inline void expectOfItsGrade(const std::array<int16_t, kCellCount>& cells, int32_t best,
                             const std::vector<int>& moves, const PuzzleGrade& g, const std::string& what) {
    const int tiles = ArrowCount(cells);
    EXPECT_GE(tiles, g.tilesMin) << what;
    EXPECT_LE(tiles, g.tilesMax) << what;
    EXPECT_EQ(std::count(cells.begin(), cells.end(), TileFace), 1) << what;
    const int32_t greedy = PlayGreedy(cells).total;
    ASSERT_GT(greedy, 0) << what;
    EXPECT_GT(best, greedy) << what;
    EXPECT_GE(double(best) / greedy, g.ratioMin) << what;
    EXPECT_LT(double(best) / greedy, g.ratioMax) << what;
    // The moves reach the best and end the game.
    BoardCells board = cells;
    int32_t total = 0;
    for (int m : moves) {
        const ClickResult o = ResolveClick(board, m);
        ASSERT_TRUE(o.launched()) << what << " click " << m;
        total += o.points;
        board = o.cells;
    }
    EXPECT_EQ(total, best) << what;
    EXPECT_TRUE(TestClear(board)) << what;
    std::array<int16_t, kCellCount> back{};
    EXPECT_FALSE(decodeBoardCode(encodeBoardCode(cells), back)) << what;
    EXPECT_EQ(back, cells) << what;
}

}  // namespace tessaron
