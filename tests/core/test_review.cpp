// SPDX-License-Identifier: MIT
// The review of a game: on a pack mission every position's best is what a solve of that
// position says, the worst click is the one that gave away most, and a review can be stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Chain.h"
#include "files/PuzzleRecord.h"
#include "history/Review.h"
#include "solver/Solver.h"

namespace fs = std::filesystem;
using namespace tessaron;
using history::reviewGame;
using history::ReviewOptions;

namespace {

BoardCells mission(const std::string& name) {
    MissionRecord rec;
    const std::string err =
        readRecord((fs::path(TESSARON_SOURCE_DIR) / "data" / "missions" / name).string(), rec);
    EXPECT_EQ(err, "");
    return rec.cells;
}

ReviewOptions repeatable() {
    ReviewOptions o;
    o.seconds = 600;
    o.maxStates = 2'000'000;
    o.threads = 1;
    return o;
}

TEST(Review, EveryPositionOfAPackMissionMatchesItsOwnSolve) {
    for (const char* name : {"3-中級-02.tsm", "4-上級-02.tsm"}) {
        SCOPED_TRACE(name);
        const BoardCells start = mission(name);
        const std::vector<int> clicks = solver::greedy(start).moves;
        ASSERT_GE(clicks.size(), 2u);
        const history::Review r = reviewGame(start, clicks, repeatable());
        ASSERT_TRUE(r.complete);
        ASSERT_EQ(r.clicks.size(), clicks.size());

        solver::SolveOptions so;
        so.seconds = 600;
        so.maxStates = 2'000'000;
        so.threads = 1;
        BoardCells position = start;
        int32_t most = 0;
        for (size_t i = 0; i < clicks.size(); ++i) {
            const solver::SolveResult s = solver::solve(position, so);
            const ClickResult c = ResolveClick(position, clicks[i]);
            EXPECT_EQ(r.clicks[i].cell, clicks[i]);
            EXPECT_EQ(r.clicks[i].points, c.points) << "click " << i;
            EXPECT_TRUE(s.exact) << "the pack's boards are proved within the state limit";
            EXPECT_EQ(r.clicks[i].bestBefore, s.best) << "click " << i;
            EXPECT_EQ(r.clicks[i].exact, s.exact);
            const int32_t after = i + 1 < clicks.size() ? r.clicks[i + 1].bestBefore : 0;
            EXPECT_EQ(r.clicks[i].lost, s.best - c.points - after);
            if (r.clicks[i].lost > 0) {
                // The better click starts a game worth the best from here.
                ASSERT_GE(r.clicks[i].better, 0);
                const ClickResult b = ResolveClick(position, r.clicks[i].better);
                EXPECT_EQ(b.points + solver::solve(b.cells, so).best, s.best);
            }
            most = std::max(most, r.clicks[i].lost);
            position = c.cells;
        }
        ASSERT_GT(most, 0) << "greedy play gives points away on these boards";
        EXPECT_EQ(r.clicks[r.worst].lost, most);
        for (int i = 0; i < r.worst; ++i) EXPECT_LT(r.clicks[i].lost, most) << "the first among equals";
    }
}

TEST(Review, TheBestGameGivesNothingAway) {
    const BoardCells start = mission("3-中級-02.tsm");
    solver::SolveOptions so;
    so.maxStates = 2'000'000;
    so.threads = 1;
    const solver::SolveResult best = solver::solve(start, so);
    ASSERT_TRUE(best.exact);
    const history::Review r = reviewGame(start, best.moves, repeatable());
    EXPECT_EQ(r.worst, -1);
    for (const auto& c : r.clicks) {
        EXPECT_EQ(c.lost, 0);
        EXPECT_EQ(c.better, -1);
    }
    EXPECT_EQ(r.clicks.front().bestBefore, best.best);
}

TEST(Review, ClicksThatLaunchNothingAndUnfinishedGamesAreReviewedToo) {
    const BoardCells start = mission("3-中級-02.tsm");
    std::vector<int> clicks = solver::greedy(start).moves;
    clicks.resize(2);
    clicks.insert(clicks.begin(), 63);  // off the tiles or on the face: nothing launches
    const history::Review r = reviewGame(start, clicks, repeatable());
    ASSERT_EQ(r.clicks.size(), 3u);
    EXPECT_EQ(r.clicks[0].points, 0);
    EXPECT_EQ(r.clicks[0].lost, 0) << "a click that changes nothing gives nothing away";
    EXPECT_EQ(r.clicks[0].bestBefore, r.clicks[1].bestBefore);
    // The game goes on after its last click: what is still to be had there is not lost.
    BoardCells after = start;
    for (int c : clicks) after = ResolveClick(after, c).cells;
    solver::SolveOptions so;
    so.maxStates = 2'000'000;
    so.threads = 1;
    EXPECT_EQ(r.clicks[2].lost, r.clicks[2].bestBefore - r.clicks[2].points - solver::solve(after, so).best);
}

TEST(Review, ProgressComesOncePerClickFromTheLastAndAStopEndsIt) {
    const BoardCells start = mission("4-上級-02.tsm");
    const std::vector<int> clicks = solver::greedy(start).moves;
    std::vector<int> seen;
    history::reviewGame(start, clicks, repeatable(),
                        [&](int i, const history::Review&) { seen.push_back(i); });
    std::vector<int> expected;
    for (int i = static_cast<int>(clicks.size()) - 1; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(seen, expected);

    std::atomic<bool> stop{false};
    ReviewOptions o = repeatable();
    o.stop = &stop;
    seen.clear();
    const history::Review r = reviewGame(start, clicks, o, [&](int i, const history::Review&) {
        seen.push_back(i);
        if (seen.size() == 2) stop = true;
    });
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(r.clicks.size(), clicks.size()) << "the clicks not reached keep their cells and points";
}

// Clicks on empty cells between the real ones, reviewed by searches too short to prove
// anything: a click that leaves the board as it was has no points, is named as such, and gives
// nothing away, however the searches of its position differ.
TEST(Review, AClickThatChangesNothingIsNamedAndGivesNothingAway) {
    const BoardCells start = mission("4-上級-02.tsm");
    const std::vector<int> moves = solver::greedy(start).moves;
    int empty = 0;
    while (start[static_cast<size_t>(empty)] != 0) ++empty;
    std::vector<int> clicks;
    for (int c : moves) {
        clicks.push_back(empty);
        clicks.push_back(c);
    }
    ReviewOptions o = repeatable();
    o.maxStates = 300;
    const history::Review r = reviewGame(start, clicks, o);
    ASSERT_EQ(r.clicks.size(), clicks.size());
    BoardCells position = start;
    int idle = 0;
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i);
        const ClickResult c = ResolveClick(position, clicks[i]);
        // (A tile may have come to rest on the empty cell since.)
        EXPECT_EQ(r.clicks[i].idle, c.cells == position);
        if (r.clicks[i].idle) {
            ++idle;
            EXPECT_EQ(r.clicks[i].points, 0);
            EXPECT_EQ(r.clicks[i].lost, 0);
            EXPECT_EQ(r.clicks[i].better, -1);
            ASSERT_LT(i + 1, clicks.size());
            EXPECT_EQ(r.clicks[i].bestBefore, r.clicks[i + 1].bestBefore) << "the same position";
        }
        position = c.cells;
    }
    EXPECT_GE(idle, static_cast<int>(moves.size()) / 2);
    ASSERT_GE(r.worst, 0);
    EXPECT_FALSE(r.clicks[static_cast<size_t>(r.worst)].idle);
}

// The time allowed is for the whole review, however many clicks: the positions the clock leaves
// no time for are not searched but marked, with the best the game itself and the greedy player
// reach from there. The clock here moves a second at each look.
TEST(Review, TheTimeAllowedIsForTheWholeReviewAndWhatItLeavesOutIsMarked) {
    const BoardCells start = mission("4-上級-02.tsm");
    const std::vector<int> moves = solver::greedy(start).moves;
    std::vector<int> clicks;
    int empty = 0;
    while (start[static_cast<size_t>(empty)] != 0) ++empty;
    for (int c : moves) {
        for (int k = 0; k < 100; ++k) clicks.push_back(empty);
        clicks.push_back(c);
    }
    ReviewOptions o;
    o.seconds = 3;
    o.threads = 1;
    double now = 0;
    o.clock = [&] { return now += 1.0; };
    const history::Review r = reviewGame(start, clicks, o);
    ASSERT_TRUE(r.complete);
    int searched = 0;
    BoardCells position = start;
    for (size_t i = 0; i < clicks.size(); ++i) {
        const history::ClickReview& c = r.clicks[i];
        if (!c.idle && c.examined) ++searched;
        if (!c.examined) {
            EXPECT_FALSE(c.exact);
            const int32_t after = i + 1 < clicks.size() ? r.clicks[i + 1].bestBefore : 0;
            EXPECT_GE(c.bestBefore, c.points + after) << "the game's own line from there";
            EXPECT_GE(c.bestBefore, solver::greedy(position).best);
            EXPECT_EQ(c.lost, c.bestBefore - c.points - after);
        }
        position = ResolveClick(position, clicks[i]).cells;
    }
    EXPECT_LE(searched, 3) << "a search a second, for three seconds";
    EXPECT_FALSE(r.clicks.front().examined) << "the first position is the last worked out";
}

}  // namespace
