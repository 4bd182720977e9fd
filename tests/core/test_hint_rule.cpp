// SPDX-License-Identifier: MIT
// The hint is one rule, which the game's ﾋﾝﾄ and the hint bench both play: the first click of the
// best game known from the position once the search's game has been learnt.
#include <gtest/gtest.h>

#include "engine/Chain.h"
#include "files/PuzzleRecord.h"
#include "game/Commands.h"
#include "play/Assist.h"
#include "play/HintRule.h"

using namespace tessaron;

namespace {

BoardCells packPuzzle(const char* name) {
    MissionRecord rec;
    EXPECT_EQ(readRecord(std::string(TESSARON_SOURCE_DIR) + "/data/missions/" + name, rec), "");
    return rec.cells;
}

solver::SolveResult answerOf(std::vector<int> moves) {
    solver::SolveResult r;
    r.moves = std::move(moves);
    return r;
}

void startPuzzle(Game& g, const BoardCells& cells) {
    g.MissionBoard = MissionRecord();
    g.MissionBoard.cells = cells;
    MissionMake(g);
}

}  // namespace

// A weaker search after a better one, or a search stopped with nothing, leaves the hint on the
// better game.
TEST(HintRule, FollowsTheBestGameKnownNotTheLatestSearch) {
    const BoardCells board = packPuzzle("3-中級-04.tsm");
    const solver::SolveResult best = solver::solve(board);
    const GreedyGame greedy = PlayGreedy(board);
    ASSERT_GT(best.best, greedy.total);
    ASSERT_NE(best.moves.front(), greedy.clicks.front()) << "the fixture must tell the two games apart";

    KnownGames known;
    EXPECT_EQ(HintClick(known, board), -1);
    EXPECT_EQ(LearnHint(known, board, greedy.clicks), greedy.clicks.front());
    EXPECT_EQ(LearnHint(known, board, best.moves), best.moves.front());
    EXPECT_EQ(LearnHint(known, board, greedy.clicks), best.moves.front());
    EXPECT_EQ(LearnHint(known, board, {}), best.moves.front());
}

// What the window frames is what the rule gives from the same answers.
TEST(HintRule, TheGameFramesTheRulesClick) {
    const BoardCells board = packPuzzle("3-中級-04.tsm");
    const solver::SolveResult best = solver::solve(board);
    const GreedyGame greedy = PlayGreedy(board);
    Game g;
    Assist assist(g);
    startPuzzle(g, board);
    KnownGames known;
    for (const std::vector<int>& searched : {best.moves, greedy.clicks}) {
        auto job = assist.hintJob();
        ASSERT_TRUE(job);
        ASSERT_EQ(assist.accept({SolveKind::Hint, job->generation, {answerOf(searched)}}),
                  Assist::Outcome::Hint);
        EXPECT_EQ(assist.hintCell(), LearnHint(known, board, searched));
    }
    EXPECT_EQ(assist.hintCell(), best.moves.front());
}
