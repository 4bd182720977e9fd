// SPDX-License-Identifier: MIT
// New puzzles of a chosen grade: the pinned deal of a few seeds, fifty seeds of every grade each
// proved to its grade, the names a command line gives a grade, and the worker that makes them
// beside the window (the board asked for, the next one made ahead, a wait given up).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "engine/BoardCode.h"
#include "files/BoardMaker.h"
#include "files/NewPuzzle.h"
#include "support/GradeCheck.h"

using namespace tessaron;

// Pinned boards: the same seed deals the same puzzle under every compiler and library.
TEST(NewPuzzle, PinnedSeeds) {
    const struct {
        int grade;
        uint64_t seed;
        const char* code;
        int32_t best;
    } cases[] = {
        {0, 1, "16WZ628K0RSNTX3MNRSF95F0RSB5KZ0RF8K0DQ774XQKQWXB7R6QRYN27R", 7},
        {0, 2, "16WZ628K0RPRZX9JZH287GS1ZG4CY0ETZBWTT91E2D5NGFBX1S3VRF0NWH", 4},
        {1, 1, "16WZ4N9C5431ANNE2JVQ87H3ARAFXK8B86FH6S10721CQ1YNQXZ3RF0JXN", 11},
        {1, 3, "16WZ5Z4203X75PXJNAJ0AJHPZEJ7N6Z4934CQVGW23D5NHHH1H43RF1QY4", 9},
        {2, 1, "16WZ628K0RSNTE6MA4EV5XZCSCGAQ9GQX7K1X27GFNY326F9XQ0Y0HHPZM", 20},
        {2, 2, "16WZ47EKXTTN4V39G74F3HHM7KW1A77M1QJRQF6HFM8653HER3N8AF1NNJ", 15},
        {3, 1, "16WJ8DNZVKJ9CJGQ9PYJ7DN3DTR0B4CGTSH3V4K0W1JCXCARCRFDRF0CSG", 17},
        {3, 2, "16KHNSS2V3RJ8ARJDFQCJ3JJ53KSQRF9BD1WFDMGK0KRGMP5GBSYHF0GX9", 29},
    };
    EXPECT_EQ(newPuzzleSeedText(3, 17), "new 4 17");
    EXPECT_EQ(newPuzzleSeedText(0, 18446744073709551615ull), "new 1 18446744073709551615");
    for (const auto& c : cases) {
        const std::optional<DailyPuzzle> p = dealNewPuzzle(c.grade, c.seed);
        ASSERT_TRUE(p);
        EXPECT_EQ(encodeBoardCode(p->cells), c.code) << c.grade << " " << c.seed;
        EXPECT_EQ(p->best, c.best) << c.grade << " " << c.seed;
        EXPECT_EQ(p->gradeIndex, c.grade);
    }
    const std::atomic<bool> cancelled{true};
    EXPECT_FALSE(dealNewPuzzle(3, 1, &cancelled));
}

TEST(NewPuzzle, GradeNames) {
    const struct {
        const char* text;
        int grade;  // -1: no grade
    } cases[] = {{"入門", 0},       {"初級", 1},         {"中級", 2},     {"上級", 3},   {"beginner", 0},
                 {"Elementary", 1}, {"INTERMEDIATE", 2}, {"advanced", 3}, {"1", 0},      {"4", 3},
                 {"0", -1},         {"5", -1},           {"", -1},        {"上級 ", -1}, {"adv", -1},
                 {"上", -1},        {"advancedx", -1}};
    for (const auto& c : cases) EXPECT_EQ(parseGradeName(c.text).value_or(-1), c.grade) << c.text;
    for (int g = 0; g < kGradeCount; ++g) EXPECT_EQ(parseGradeName(gradeCommandName(g)), g);
}

// Fifty seeds of each grade, in eight shares so that they run side by side.
class NewPuzzleSeeds : public ::testing::TestWithParam<int> {};

TEST_P(NewPuzzleSeeds, EachIsProvedToItsGrade) {
    const int grade = GetParam() / 2;
    const PuzzleGrade& g = dailyGrade(grade);
    std::set<std::string> codes;
    for (uint64_t seed = 1 + uint64_t(GetParam() % 2) * 25; seed <= 25 + uint64_t(GetParam() % 2) * 25;
         ++seed) {
        const std::optional<DailyPuzzle> p = dealNewPuzzle(grade, seed);
        ASSERT_TRUE(p);
        const std::string what = std::string(g.word) + " seed " + std::to_string(seed);
        EXPECT_EQ(p->gradeIndex, grade);
        EXPECT_GE(p->states, g.statesMin) << what;
        EXPECT_LE(p->states, g.statesMax) << what;
        expectOfItsGrade(p->cells, p->best, p->moves, g, what);
        codes.insert(encodeBoardCode(p->cells));
    }
    // Every seed its own board.
    EXPECT_EQ(codes.size(), 25u);
}

INSTANTIATE_TEST_SUITE_P(Shares, NewPuzzleSeeds, ::testing::Range(0, 8));

namespace {

// A maker with counted seeds (1, 2, ...) and a way to wait for what it makes.
struct MakerFixture {
    std::mutex mutex;
    std::condition_variable made;
    int boards = 0;
    uint64_t nextSeed = 0;
    BoardMaker maker{[this] {
                         std::lock_guard lock(mutex);
                         ++boards;
                         made.notify_all();
                     },
                     [this] { return ++nextSeed; }};

    // Waits for the maker's next board (a guard against a hang, not a measure of time).
    template <class Done>
    bool waitFor(Done done) {
        std::unique_lock lock(mutex);
        return made.wait_for(lock, std::chrono::minutes(2), [&] { return done(); });
    }
};

}  // namespace

TEST(BoardMaker, HandsOverTheAskedPuzzleAndMakesTheNextAhead) {
    MakerFixture f;
    EXPECT_FALSE(f.maker.ask(2));
    EXPECT_TRUE(f.maker.waiting());
    std::optional<MadePuzzle> first;
    ASSERT_TRUE(f.waitFor([&] { return (first = f.maker.arrived()).has_value(); }));
    EXPECT_FALSE(f.maker.waiting());
    EXPECT_FALSE(first->daily);
    EXPECT_EQ(first->seed, 1u);
    EXPECT_EQ(first->puzzle.cells, dealNewPuzzle(2, 1)->cells);
    // The next one of the grade is made meanwhile and handed over at once.
    ASSERT_TRUE(f.waitFor([&] { return f.maker.madeAhead(2); }));
    const std::optional<MadePuzzle> second = f.maker.ask(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->seed, 2u);
    EXPECT_EQ(second->puzzle.cells, dealNewPuzzle(2, 2)->cells);
    EXPECT_FALSE(f.maker.waiting());
    EXPECT_FALSE(f.maker.arrived());
}

TEST(BoardMaker, MakesTheDaysPuzzleAndForgetsAWaitGivenUp) {
    MakerFixture f;
    const CivilDate day{2026, 12, 27};
    f.maker.askDaily(day);
    std::optional<MadePuzzle> made;
    ASSERT_TRUE(f.waitFor([&] { return (made = f.maker.arrived()).has_value(); }));
    EXPECT_TRUE(made->daily);
    EXPECT_EQ(made->puzzle.date, day);
    EXPECT_EQ(made->puzzle.cells, makeDailyPuzzle(day).cells);

    // Given up: nothing is handed over for it, whenever it would have been done.
    f.maker.askDaily(CivilDate{2026, 12, 20});
    f.maker.giveUp();
    EXPECT_FALSE(f.maker.waiting());
    // A new puzzle asked and given up still becomes the one made ahead.
    EXPECT_FALSE(f.maker.ask(3));
    f.maker.giveUp();
    ASSERT_TRUE(f.waitFor([&] { return f.maker.madeAhead(3); }));
    EXPECT_FALSE(f.maker.arrived());
    EXPECT_TRUE(f.maker.ask(3));
}

// Going while a proof is under way stops it; nothing is delivered after.
TEST(BoardMaker, GoesWhileMaking) {
    for (int i = 0; i < 3; ++i) {
        MakerFixture f;
        f.maker.ask(3);
    }
}
