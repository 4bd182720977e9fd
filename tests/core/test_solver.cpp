// SPDX-License-Identifier: MIT
// The solver: its own chain resolution against the game's, exact results against a plain search,
// puzzles whose best is known, games that replay to the score claimed, the schedule of a
// time-limited solve and the policy search it ends with.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "engine/Chain.h"
#include "engine/Deal.h"
#include "solver/NestedSearch.h"
#include "solver/PolicySearch.h"
#include "solver/Solver.h"
#include "solver/SolverBoard.h"

using namespace tessaron;

namespace {

BoardCells emptyCells() {
    BoardCells c;
    c.fill(TileEmpty);
    return c;
}

BoardCells cellsWith(const std::map<int, int>& tiles) {
    BoardCells c = emptyCells();
    for (auto [cell, code] : tiles) c[cell] = static_cast<int16_t>(code);
    return c;
}

// The game's own rules: one click, as the engine resolves it.
struct Played {
    int32_t points = 0;
    bool over = false;
    bool launched = false;
};

class EngineGame {
public:
    explicit EngineGame(const BoardCells& cells) { load(cells); }
    void load(const BoardCells& cells) { cells_ = cells; }
    Played click(int cell) {
        const ClickResult r = ResolveClick(cells_, cell);
        cells_ = r.cells;
        return {r.points, r.over, r.script.StepCount > 0};
    }
    const BoardCells& cells() const { return cells_; }
    bool over() const { return TestClear(cells_); }

private:
    BoardCells cells_;
};

// Replays a solver's game in the engine: its total, and whether it is a whole game (every click
// launches, and the game ends with the last one and not before).
struct Replay {
    int32_t total = 0;
    bool whole = true;
};

Replay replay(const BoardCells& cells, const std::vector<int>& moves) {
    EngineGame e(cells);
    Replay r;
    if (moves.empty()) {
        r.whole = e.over();
        return r;
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        const Played p = e.click(moves[i]);
        r.total += p.points;
        if (!p.launched || p.over != (i + 1 == moves.size())) r.whole = false;
    }
    return r;
}

// The best total by trying every click on every board, the game deciding each step.
int32_t plainBest(EngineGame& e, const BoardCells& cells, std::map<BoardCells, int32_t>& memo) {
    if (auto it = memo.find(cells); it != memo.end()) return it->second;
    int32_t best = 0;
    e.load(cells);
    if (!e.over()) {
        for (int c = 0; c < 64; ++c) {
            if (!isArrow(cells[c])) continue;
            e.load(cells);
            const Played p = e.click(c);
            const BoardCells after = e.cells();
            best = std::max(best, p.points + (p.over ? 0 : plainBest(e, after, memo)));
        }
    }
    memo.emplace(cells, best);
    return best;
}

int32_t plainBest(const BoardCells& cells) {
    EngineGame e(cells);
    std::map<BoardCells, int32_t> memo;
    return plainBest(e, cells, memo);
}

// k arrow tiles on distinct cells of a `side` x `side` corner, and the face somewhere on the board.
BoardCells randomBoard(std::mt19937& rng, int k, int side) {
    BoardCells c = emptyCells();
    std::vector<int> spots;
    for (int r = 0; r < side; ++r)
        for (int col = 0; col < side; ++col) spots.push_back(r * 8 + col);
    std::shuffle(spots.begin(), spots.end(), rng);
    for (int i = 0; i < k; ++i)
        c[spots[i]] = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 15)(rng));
    int face;
    do face = std::uniform_int_distribution<int>(0, 63)(rng);
    while (c[face] != TileEmpty);
    c[face] = TileFace;
    return c;
}

BoardCells dealtBoard(unsigned seed) {
    SystemRandom random(seed);
    BoardCells c;
    dealBoard(random, c);
    return c;
}

solver::SolveOptions bounded(uint64_t states) {
    solver::SolveOptions o;
    o.seconds = 1e6;  // the limit ends it, never the clock
    o.maxStates = states;
    o.tableBytes = 1 << 20;
    o.beamBytes = 4 << 20;
    return o;
}

// A clock for solves limited by time that counts the solve's own asks of it, `tick` seconds each,
// instead of reading the time: the schedule is then the same on every machine, however loaded.
// Its other threads count their asks too, or with `othersCount` off find the time up at once.
struct CountedClock {
    std::thread::id self = std::this_thread::get_id();
    std::atomic<uint64_t> asks{0};
    double tick = 1e-4;
    bool othersCount = true;
    std::function<double()> clock() {
        return [this] {
            if (std::this_thread::get_id() == self) return static_cast<double>(++asks) * tick;
            return othersCount ? static_cast<double>(++asks) * tick : 1e9;
        };
    }
};

}  // namespace

// Random click sequences on dealt boards and on sparse painted ones (with foreign codes): after
// every click the solver's board, points and game-over verdict match the game's, and before it
// the points of every click as worked out without playing it (and the best of them, with and
// without the layout's lines, and from chains kept up to date since the start).
TEST(SolverBoard, ResolvesChainsAsTheGameDoes) {
    std::mt19937 rng(4711);
    for (int round = 0; round < 300; ++round) {
        BoardCells cells;
        if (round % 2 == 0) {
            cells = dealtBoard(static_cast<unsigned>(round));
        } else {
            cells = emptyCells();
            const int density = std::uniform_int_distribution<int>(1, 6)(rng);
            for (auto& c : cells) {
                const int r = std::uniform_int_distribution<int>(0, 9)(rng);
                if (r < density)
                    c = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 15)(rng));
                else if (r == 9 && density % 3 == 0)
                    c = static_cast<int16_t>(std::uniform_int_distribution<int>(18, 24)(rng));
            }
            // The editor can paint more than one face.
            for (int faces = 1 + round % 3; faces > 0; --faces)
                cells[std::uniform_int_distribution<int>(0, 63)(rng)] = TileFace;
        }
        EngineGame e(cells);
        solver::Board b = solver::makeBoard(cells);
        const solver::Geometry geo(b);
        solver::Analysis a;
        solver::ChainMap kept;  // built once, then updated click by click
        kept.build(b, geo);
        for (int click = 0; click < 80; ++click) {
            analyse(b, geo, a);
            ASSERT_EQ(a.over(), e.over()) << "round " << round << " click " << click;
            std::vector<int> arrows;
            for (int c = 0; c < 64; ++c)
                if (isArrow(e.cells()[c])) arrows.push_back(c);
            if (arrows.empty()) break;
            // Without playing: the points of every click, and the click that earns most.
            int32_t most = 0;
            int mostCell = -1;
            for (int c : arrows) {
                solver::Board t = b;
                const int32_t pts = solver::launch(t, c).points;
                ASSERT_EQ(solver::clickPoints(b, c), pts)
                    << "round " << round << " click " << click << " cell " << c;
                if (pts > most) {
                    most = pts;
                    mostCell = c;
                }
            }
            int32_t bestPoints = -1;
            ASSERT_EQ(solver::bestClick(b, bestPoints), mostCell) << "round " << round << " click " << click;
            ASSERT_EQ(bestPoints, most) << "round " << round << " click " << click;
            bestPoints = -1;
            ASSERT_EQ(solver::bestClick(b, geo, bestPoints), mostCell)
                << "round " << round << " click " << click;
            ASSERT_EQ(bestPoints, most) << "round " << round << " click " << click;
            bestPoints = -1;
            ASSERT_EQ(kept.best(b, bestPoints), mostCell) << "round " << round << " click " << click;
            ASSERT_EQ(bestPoints, most) << "round " << round << " click " << click;

            const int cell = arrows[std::uniform_int_distribution<size_t>(0, arrows.size() - 1)(rng)];
            const Played p = e.click(cell);
            const solver::Board before = b;
            const solver::ChainOutcome o = solver::launch(b, cell);
            ASSERT_EQ(o.points, p.points) << "round " << round << " click " << click;
            for (int c = 0; c < 64; ++c) {
                if (before.cells[c] != b.cells[c]) {
                    ASSERT_TRUE((o.changed >> c) & 1) << "cell " << c;
                }
            }
            kept.update(b, geo, o.changed);
            for (int c = 0; c < 64; ++c) {
                const int code = e.cells()[c];
                ASSERT_EQ(b.cells[c], code >= 0 && code <= TileFace ? code : solver::kWall)
                    << "round " << round << " click " << click << " cell " << c;
            }
            ASSERT_EQ(b.hash, solver::makeBoard(e.cells()).hash);
            ASSERT_EQ(b.tiles, solver::makeBoard(e.cells()).tiles);
        }
    }
}

TEST(Solver, KnownBests) {
    struct Case {
        const char* name;
        std::map<int, int> tiles;
        int32_t best;
    };
    const Case cases[] = {
        {"no tiles at all", {}, 0},
        {"only the face", {{20, 17}}, 0},
        {"one tile and the face", {{0, 13}, {20, 17}}, 0},
        {"two tiles facing each other", {{0, 1}, {1, 3}, {63, 17}}, 1},
        // Eight tiles in a row, each pointing at the next: one click, seven collisions.
        {"one chain of seven collisions",
         {{8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {63, 17}},
         28},
        // The same chain broken by a gap that the first tile closes by moving twice alone.
        {"a row with a gap of two", {{8, 1}, {11, 1}, {12, 1}, {13, 1}, {63, 17}}, 6},
        // The chain from the left ends in the face; taking the last tile out first (into the face,
        // for nothing) lets the other two meet once.
        {"a face that must be avoided", {{0, 1}, {1, 1}, {2, 1}, {3, 17}}, 1},
        // The tile above must be launched twice to stand in cell 19, on the line of the fast tile,
        // before that one passes; launched first, the fast tile overshoots to cell 20 and is past.
        {"a tile that must be moved before it can collide", {{16, 13}, {3, 2}, {63, 17}}, 1},
        {"foreign codes stop chains for nothing", {{0, 1}, {1, 1}, {2, 20}, {63, 17}}, 1},
    };
    for (const auto& c : cases) {
        const BoardCells cells = cellsWith(c.tiles);
        const auto r = solver::solve(cells, bounded(0));
        EXPECT_TRUE(r.exact) << c.name;
        EXPECT_EQ(plainBest(cells), c.best) << c.name << " (plain search)";
        EXPECT_EQ(r.best, c.best) << c.name;
        const Replay rp = replay(cells, r.moves);
        EXPECT_EQ(rp.total, r.best) << c.name;
        EXPECT_TRUE(rp.whole) << c.name;
    }
}

// Small crowded boards, where tiles meet often: the solver's best is the plain search's best,
// and its game replays in the engine to that score, whole.
TEST(Solver, MatchesAPlainSearchOnSmallBoards) {
    std::mt19937 rng(99);
    for (int round = 0; round < 200; ++round) {
        const int k = 4 + round % 5;
        const BoardCells cells = randomBoard(rng, k, round % 3 == 0 ? 4 : 5);
        const int32_t expected = plainBest(cells);
        const auto r = solver::solve(cells, bounded(0));
        ASSERT_TRUE(r.exact) << "round " << round;
        ASSERT_EQ(r.best, expected) << "round " << round;
        const Replay rp = replay(cells, r.moves);
        ASSERT_EQ(rp.total, r.best) << "round " << round;
        ASSERT_TRUE(rp.whole) << "round " << round;
        EXPECT_LE(solver::greedy(cells).best, r.best);
        EXPECT_GE(solver::upperBound(cells), r.best);
    }
}

// A table of 256 entries forgets almost everything: the search takes far longer, the answer stays.
TEST(Solver, ATinyTableGivesTheSameAnswers) {
    std::mt19937 rng(5);
    for (int round = 0; round < 6; ++round) {
        const BoardCells cells = randomBoard(rng, 11, 5);
        auto tiny = bounded(0);
        tiny.tableBytes = 4096;
        const auto small = solver::solve(cells, tiny);
        const auto normal = solver::solve(cells, bounded(0));
        ASSERT_TRUE(small.exact && normal.exact) << "round " << round;
        EXPECT_EQ(small.best, normal.best) << "round " << round;
        EXPECT_EQ(replay(cells, small.moves).total, small.best) << "round " << round;
    }
}

// A dealt board cannot be finished within a small limit: the result is the best game found, not
// claimed best, and still a whole game that replays to its score; it beats the greedy game.
TEST(Solver, AFullBoardWithinALimit) {
    for (unsigned seed : {3u, 17u}) {
        const BoardCells cells = dealtBoard(seed);
        const auto r = solver::solve(cells, bounded(400000));
        EXPECT_FALSE(r.exact);
        EXPECT_GE(r.states, 400000u);
        EXPECT_LT(r.states, 800000u);
        const Replay rp = replay(cells, r.moves);
        EXPECT_EQ(rp.total, r.best);
        EXPECT_TRUE(rp.whole);
        EXPECT_GT(r.best, solver::greedy(cells).best);
        EXPECT_LE(r.best, solver::upperBound(cells));
    }
}

// A stop raised from outside ends a solve that would otherwise run its full minute, and what it
// gives back is still a whole game.
TEST(Solver, AStopRequestEndsTheSearch) {
    const BoardCells cells = dealtBoard(3);
    std::atomic<bool> stop = true;
    solver::SolveOptions o;
    o.seconds = 60;
    o.stop = &stop;
    const auto r = solver::solve(cells, o);
    EXPECT_FALSE(r.exact);
    EXPECT_LT(r.states, 200000u);
    const Replay rp = replay(cells, r.moves);
    EXPECT_EQ(rp.total, r.best);
    EXPECT_TRUE(rp.whole);
}

// Solves limited by time share the beam among threads: what each gives back is still a whole game
// that replays to its score, with the beam cut to a small memory as well (so generations narrow
// and the threads' candidates are merged at their limit), and a stop raised while the threads
// work ends the solve. On a clock that counts the threads' asks the work is the same on any
// machine, though the threads share it out by chance: each reaches a floor a little below what
// it reaches today. (How much better a solve of real seconds plays depends on the machine:
// bench/solver_seeds.sh measures it.)
TEST(Solver, ThreadsShareTheBeamAndTheGameStillReplays) {
    struct Case {
        unsigned seed, threads;
        size_t beamBytes;
        int32_t atLeast;  // greedy 125, 126 and 228; 174 to 183, 174 to 179 and 286 to 297 today
    };
    for (const Case c : {Case{19, 4, size_t{64} << 20, 165}, Case{5, 3, size_t{1} << 20, 165},
                         Case{8, 2, size_t{256} << 10, 270}}) {
        const BoardCells cells = dealtBoard(c.seed);
        CountedClock counted;
        solver::SolveOptions o;
        o.seconds = 1;
        o.threads = c.threads;
        o.beamBytes = c.beamBytes;
        o.clock = counted.clock();
        const auto r = solver::solve(cells, o);
        EXPECT_FALSE(r.exact) << c.seed;
        const Replay rp = replay(cells, r.moves);
        EXPECT_EQ(rp.total, r.best) << c.seed;
        EXPECT_TRUE(rp.whole) << c.seed;
        EXPECT_GE(r.best, c.atLeast) << c.seed;
        EXPECT_LE(r.best, r.bound) << c.seed;
    }

    const BoardCells cells = dealtBoard(3);
    std::atomic<bool> stop = false;
    solver::SolveResult r;
    std::thread solving([&] {
        solver::SolveOptions o;
        o.seconds = 600;
        o.threads = 4;
        o.stop = &stop;
        r = solver::solve(cells, o);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
    solving.join();
    const Replay rp = replay(cells, r.moves);
    EXPECT_EQ(rp.total, r.best);
    EXPECT_TRUE(rp.whole);
}

// A game already known is built on: a short search given the game of a longer one answers no
// less, and a known game that is damaged (clicks off the board, on the face or on empty cells,
// half of a game) still gives a whole game that replays to its score.
TEST(Solver, AKnownGameIsBuiltOnAndADamagedOneIsTakenAsFarAsItGoes) {
    const BoardCells cells = dealtBoard(11);
    const auto good = solver::solve(cells, bounded(300000));
    const auto greedy = solver::greedy(cells).best;
    ASSERT_GT(good.best, greedy);
    int face = 0, empty = 0;
    for (int c = 0; c < 64; ++c) {
        if (cells[c] == TileFace) face = c;
        if (cells[c] == TileEmpty) empty = c;
    }
    const std::vector<int> half(good.moves.begin(), good.moves.begin() + good.moves.size() / 2);
    std::vector<int> broken = half;
    broken.push_back(face);
    broken.insert(broken.end(), good.moves.begin() + good.moves.size() / 2, good.moves.end());
    struct Case {
        const char* what;
        std::vector<int> known;
        int32_t atLeast;
    };
    for (const Case& c : {Case{"whole", good.moves, good.best}, Case{"half", half, greedy},
                          Case{"off the board", {-1, 64, 255, 100000}, greedy},
                          Case{"face and empty", {face, empty}, greedy}, Case{"broken", broken, greedy},
                          Case{"endless", std::vector<int>(5000, good.moves.front()), greedy}}) {
        for (unsigned threads : {1u, 3u}) {
            solver::SolveOptions o = bounded(50);
            o.known = c.known;
            const auto r = solver::solve(cells, o);
            EXPECT_GE(r.best, c.atLeast) << c.what;
            const Replay rp = replay(cells, r.moves);
            EXPECT_EQ(rp.total, r.best) << c.what;
            EXPECT_TRUE(rp.whole) << c.what;
            // Limited by states, it still repeats exactly.
            o.threads = threads;
            EXPECT_EQ(solver::solve(cells, o).moves, r.moves) << c.what;
        }
    }
    // Limited by time (counted), on threads, with the policy search beside the beam.
    CountedClock counted;
    solver::SolveOptions o;
    o.seconds = 1;
    o.threads = 4;
    o.known = good.moves;
    o.clock = counted.clock();
    const auto r = solver::solve(cells, o);
    EXPECT_GE(r.best, good.best);
    EXPECT_EQ(replay(cells, r.moves).total, r.best);
}

// A solve limited by time, on a clock that counts work instead of reading the time, runs the
// same schedule on every machine: on one thread the beam and then the policy search from its
// best game; on two the beam, then the nested search along its best game (the policy search
// beside it finding the time up at once, so that the two do not race). Each reaches at least
// what it reaches today on boards where the later search adds to the beam's game, and gives the
// same game again. (A change that trades these games for better ones elsewhere moves the
// floors: bench/solver_seeds.sh says whether it is one.)
TEST(Solver, ATimedSolveRunsItsWholeScheduleOnACountedClock) {
    struct Case {
        unsigned seed, threads;
        double seconds;
        int32_t atLeast;
    };
    for (const Case c : {Case{1000, 1, 1, 258}, Case{1002, 1, 1, 424}, Case{4, 2, 3, 242},
                         Case{10, 2, 3, 146}, Case{39, 2, 3, 427}}) {
        const BoardCells cells = dealtBoard(c.seed);
        const auto once = [&] {
            CountedClock counted;
            counted.othersCount = false;
            solver::SolveOptions o;
            o.seconds = c.seconds;
            o.threads = c.threads;
            o.tableBytes = 1 << 20;
            o.beamBytes = 8 << 20;
            o.clock = counted.clock();
            return solver::solve(cells, o);
        };
        const auto r = once();
        EXPECT_FALSE(r.exact) << c.seed;
        EXPECT_GE(r.best, c.atLeast) << c.seed;
        EXPECT_LE(r.best, r.bound) << c.seed;
        const Replay rp = replay(cells, r.moves);
        EXPECT_EQ(rp.total, r.best) << c.seed;
        EXPECT_TRUE(rp.whole) << c.seed;
        if (c.seed == 1000 || c.seed == 4) {
            const auto again = once();
            EXPECT_EQ(again.moves, r.moves) << c.seed;
            EXPECT_EQ(again.states, r.states) << c.seed;
        }
    }
}

// The policy search alone on one thread, stopped after a count of asks, from the greedy game of
// dealt boards, and told of a beam's better game while it runs: each time it finds at least what
// it finds today. Learning towards its best game is what finds them; a policy that learns
// nothing, learns away from its best, or goes on without the game it is told of, stays near the
// game it started from.
TEST(PolicySearch, LearnsTowardsItsBestGameWithinACountOfAsks) {
    int32_t alone = 0, fromBeam = 0, beamGames = 0;
    for (unsigned seed : {1000u, 1001u, 1003u, 1005u}) {
        const BoardCells cells = dealtBoard(seed);
        const solver::Board root = solver::makeBoard(cells);
        const solver::Geometry geo(root);
        const auto greedy = solver::greedy(cells);
        int32_t best = greedy.best;
        int asks = 0;
        solver::policySearch(
            root, geo, {greedy.moves.begin(), greedy.moves.end()}, greedy.best, {},
            [&] { return ++asks > 10000; },
            [&](int32_t points, const std::vector<uint8_t>&) { best = points; });
        alone += best;
    }
    EXPECT_GE(alone, 950) << "today 999; without learning 716, learning away 576";

    for (unsigned seed : {1002u, 1004u, 1006u, 1007u}) {
        const BoardCells cells = dealtBoard(seed);
        const solver::Board root = solver::makeBoard(cells);
        const solver::Geometry geo(root);
        const auto greedy = solver::greedy(cells);
        solver::SolveOptions o = bounded(100000);
        o.beamBytes = 4 << 20;
        const auto beam = solver::solve(cells, o);
        const std::vector<uint8_t> known(beam.moves.begin(), beam.moves.end());
        // The beam's game arrives while the top level runs, as it does beside a beam.
        int asks = 0;
        solver::PolicySearchOptions po;
        po.known = [&](int32_t& points, std::vector<uint8_t>& clicks) {
            if (asks < 200) return false;
            points = beam.best;
            clicks = known;
            return true;
        };
        int32_t best = beam.best;
        solver::policySearch(
            root, geo, {greedy.moves.begin(), greedy.moves.end()}, greedy.best, po,
            [&] { return ++asks > 10000; },
            [&](int32_t points, const std::vector<uint8_t>&) { best = std::max(best, points); });
        beamGames += beam.best;
        fromBeam += best;
    }
    EXPECT_GE(fromBeam, beamGames + 120) << "today the beam's " << beamGames << " and 180 more";
}

// A solve limited by states runs the same search whatever the number of threads asked for.
TEST(Solver, AStateLimitGivesTheSameGameOnAnyNumberOfThreads) {
    std::mt19937 rng(77);
    std::vector<BoardCells> boards{dealtBoard(3), dealtBoard(19), randomBoard(rng, 14, 5)};
    for (const BoardCells& cells : boards) {
        solver::SolveOptions o = bounded(300000);
        o.threads = 1;
        const auto one = solver::solve(cells, o);
        for (unsigned threads : {0u, 3u}) {
            o.threads = threads;
            const auto r = solver::solve(cells, o);
            EXPECT_EQ(r.best, one.best) << threads;
            EXPECT_EQ(r.moves, one.moves) << threads;
            EXPECT_EQ(r.exact, one.exact) << threads;
            EXPECT_EQ(r.bound, one.bound) << threads;
            EXPECT_EQ(r.states, one.states) << threads;
        }
    }
}

// Crowded boards solved exactly: the bound a solve reports when it cannot finish is never below
// the best, and the longest-chain part of it really tightens some of them.
TEST(Solver, TheBoundHoldsOnBoardsSolvedExactly) {
    std::mt19937 rng(2024);
    int tighter = 0;
    for (int round = 0; round < 120; ++round) {
        const BoardCells cells = randomBoard(rng, 9 + round % 6, round % 2 ? 4 : 5);
        const auto r = solver::solve(cells, bounded(0));
        ASSERT_TRUE(r.exact) << "round " << round;
        const int32_t bound = solver::upperBound(cells);
        ASSERT_GE(bound, r.best) << "round " << round;
        const solver::Board b = solver::makeBoard(cells);
        const solver::Geometry geo(b);
        solver::Analysis a;
        analyse(b, geo, a);
        measure(b, geo, a);
        refine(b, geo, a);
        EXPECT_LE(bound, a.bound) << "round " << round;
        tighter += bound < a.bound;
    }
    EXPECT_GT(tighter, 3);
}

// The chain bound worked out on the start position holds for every chain of a whole game: random
// games and greedy ones on boards of 16 to 30 tiles.
TEST(SolverBoard, NoChainIsLongerThanTheChainBound) {
    std::mt19937 rng(77);
    for (int round = 0; round < 40; ++round) {
        const BoardCells cells = randomBoard(rng, 16 + round % 15, 6);
        const solver::Board start = solver::makeBoard(cells);
        const solver::Geometry geo(start);
        solver::Analysis a;
        analyse(start, geo, a);
        measure(start, geo, a);
        std::vector<int> longest(64, 0);  // by tile: the bound of its part
        for (int i = 0; i < a.parts; ++i) {
            const int cap = solver::bitCount(a.part[i]);
            const int bound = solver::longestChain(start, geo, a, a.part[i], cap, 4000000);
            solver::forEachBit(a.part[i], [&](int t) { longest[t] = bound; });
        }
        for (int game = 0; game < 30; ++game) {
            solver::Board b = start;
            // The tile that started on each cell, as tiles move.
            std::array<int, 64> origin;
            for (int c = 0; c < 64; ++c) origin[c] = c;
            for (int click = 0; click < 200; ++click) {
                analyse(b, geo, a);
                if (a.over()) break;
                std::vector<int> tiles;
                solver::forEachBit(b.tiles, [&](int c) { tiles.push_back(c); });
                int cell;
                if (game % 3 == 0) {
                    int32_t pts = 0;
                    cell = solver::bestClick(b, pts);
                    if (cell < 0) cell = std::countr_zero(a.active);
                } else {
                    cell = tiles[std::uniform_int_distribution<size_t>(0, tiles.size() - 1)(rng)];
                }
                const int first = origin[cell];
                const solver::Board before = b;
                const solver::ChainOutcome o = solver::launch(b, cell);
                ASSERT_LE(o.collisions, longest[first]) << "round " << round << " game " << game;
                // Follow the tile that came to rest, if one did.
                for (int c = 0; c < 64; ++c)
                    if (solver::isTile(b.cells[c]) && !solver::isTile(before.cells[c]))
                        origin[c] = origin[cell];
            }
        }
    }
}

// Once the beams from the start are as wide as memory allows, a time-limited solve walks back
// along the best game: beams from seven of its boards, late ones first, then from the start with
// the judgements shaken by a seed; a walk that found nothing better is walked again, shaken all
// through. The clock plays no part: the limit is far off, and a stop the hook raises ends the
// solve, so the rounds are the same on every machine (on this board no walk finds better).
TEST(Solver, TheWalkBackGoesFromTheEndOfTheBestGameToTheStart) {
    struct Round {
        std::vector<int> prefix;
        uint64_t seed;
        size_t width;
    };
    const BoardCells cells = dealtBoard(3);
    std::atomic<bool> stop = false;
    std::vector<Round> rounds;
    solver::SolveOptions o;
    o.seconds = 1e6;
    o.threads = 1;
    o.beamBytes = size_t{192} << 10;
    o.tableBytes = size_t{1} << 16;
    o.stop = &stop;
    o.onRound = [&](const std::vector<int>& prefix, uint64_t seed, size_t width) {
        rounds.push_back({prefix, seed, width});
        if (rounds.size() == 40) stop = true;
    };
    const auto r = solver::solve(cells, o);
    ASSERT_EQ(rounds.size(), 40u);
    EXPECT_EQ(replay(cells, r.moves).total, r.best);

    // Widening from the start, by four each time, to the widest memory allows.
    const std::vector<size_t> widening{1, 4, 16, 64};
    const size_t widest = rounds[widening.size()].width;
    EXPECT_GT(widest, widening.back());
    for (size_t k = 0; k <= widening.size(); ++k) {
        EXPECT_TRUE(rounds[k].prefix.empty()) << k;
        EXPECT_EQ(rounds[k].seed, 0u) << k;
        if (k < widening.size()) {
            EXPECT_EQ(rounds[k].width, widening[k]) << k;
        }
    }
    const size_t game = r.moves.size();
    ASSERT_GE(game, 8u);
    std::vector<uint64_t> seeds;
    for (size_t k = widening.size() + 1; k < rounds.size(); ++k) {
        const size_t step = (k - widening.size() - 1) % 8, walk = (k - widening.size() - 1) / 8;
        const Round& w = rounds[k];
        EXPECT_EQ(w.width, widest) << k;
        EXPECT_EQ(w.prefix.size(), game * (7 - step) / 8) << k;
        EXPECT_TRUE(std::equal(w.prefix.begin(), w.prefix.end(), r.moves.begin())) << k;
        if (walk == 0 && step < 7) {
            EXPECT_EQ(w.seed, 0u) << k;
        } else {
            EXPECT_NE(w.seed, 0u) << k;
            seeds.push_back(w.seed);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end()) << "every shake is a new one";
}

// The policy search alone, on one thread and stopped after a count of asks (not the clock): every
// game it reports replays to its points and beats the one before, the first beating the game it
// started from; stopped before it starts, it looks at nothing and reports nothing.
TEST(PolicySearch, ReportsOnlyBetterGamesThatReplay) {
    const BoardCells cells = dealtBoard(5);
    const solver::Board root = solver::makeBoard(cells);
    const solver::Geometry geo(root);
    const auto greedy = solver::greedy(cells);
    const std::vector<uint8_t> start(greedy.moves.begin(), greedy.moves.end());
    solver::PolicySearchOptions po;
    po.level = 2;
    po.iterations = 20;
    int asks = 0;
    std::vector<int32_t> reported;
    const uint64_t states = solver::policySearch(
        root, geo, start, greedy.best, po, [&] { return ++asks > 3000; },
        [&](int32_t points, const std::vector<uint8_t>& clicks) {
            const Replay rp = replay(cells, std::vector<int>(clicks.begin(), clicks.end()));
            EXPECT_EQ(rp.total, points);
            EXPECT_TRUE(rp.whole);
            EXPECT_GT(points, reported.empty() ? greedy.best : reported.back());
            reported.push_back(points);
        });
    EXPECT_GT(states, 0u);
    EXPECT_FALSE(reported.empty()) << "a few thousand playouts beat the greedy game";

    // A better game from a search beside is learnt from and set to beat: nothing below it is
    // reported as a find.
    const auto beside = solver::solve(cells, bounded(200000));
    ASSERT_GT(beside.best, greedy.best);
    const std::vector<uint8_t> known(beside.moves.begin(), beside.moves.end());
    int told = 0;
    po.known = [&](int32_t& points, std::vector<uint8_t>& clicks) {
        ++told;
        points = beside.best;
        clicks = known;
        return true;
    };
    asks = 0;
    solver::policySearch(
        root, geo, start, greedy.best, po, [&] { return ++asks > 3000; },
        [&](int32_t points, const std::vector<uint8_t>& clicks) {
            const Replay rp = replay(cells, std::vector<int>(clicks.begin(), clicks.end()));
            EXPECT_EQ(rp.total, points);
            EXPECT_GT(points, beside.best);
        });
    EXPECT_GT(told, 1) << "asked at the start and again while the top level runs";
    po.known = nullptr;

    bool called = false;
    po.threads = 3;
    EXPECT_EQ(solver::policySearch(
                  root, geo, start, greedy.best, po, [] { return true; },
                  [&](int32_t, const std::vector<uint8_t>&) { called = true; }),
              0u);
    EXPECT_FALSE(called);
}

// The nested search alone, on one thread and stopped after a count of asks (not the clock):
// every game it reports replays whole to its points and beats the one before, the first beating
// the game it started from. The greedy games it remembers are the ones it works out: with a
// memory it has filled itself, it takes the same path and reports the same games. A better game
// from beside is built on; stopped before it starts, it looks at nothing and reports nothing.
TEST(NestedSearch, ReportsOnlyBetterGamesThatReplay) {
    const BoardCells cells = dealtBoard(2);
    const solver::Board root = solver::makeBoard(cells);
    const solver::Geometry geo(root);
    const auto greedy = solver::greedy(cells);
    const std::vector<uint8_t> start(greedy.moves.begin(), greedy.moves.end());
    std::vector<std::atomic<uint64_t>> memory(1 << 16);
    solver::NestedSearchOptions no;
    no.level = 2;
    const auto search = [&](int32_t from, const std::vector<uint8_t>& game, int asks) {
        std::vector<std::pair<int32_t, std::vector<uint8_t>>> reported;
        int asked = 0;
        const uint64_t states = solver::nestedSearch(
            root, geo, game, from, no, [&] { return ++asked > asks; },
            [&](int32_t points, const std::vector<uint8_t>& clicks) {
                const Replay rp = replay(cells, std::vector<int>(clicks.begin(), clicks.end()));
                EXPECT_EQ(rp.total, points);
                EXPECT_TRUE(rp.whole);
                EXPECT_GT(points, reported.empty() ? from : reported.back().first);
                reported.emplace_back(points, clicks);
            });
        EXPECT_GT(states, 0u);
        return reported;
    };
    const auto alone = search(greedy.best, start, 20000);
    ASSERT_FALSE(alone.empty()) << "a few thousand greedy games beat the greedy game";

    no.memory = memory.data();
    no.memoryMask = memory.size() - 1;
    EXPECT_EQ(search(greedy.best, start, 20000), alone) << "filling the memory";
    EXPECT_EQ(search(greedy.best, start, 20000), alone) << "reading it";

    // With noise in the greedy games the runs differ, and the memory is left alone.
    std::vector<std::atomic<uint64_t>> untouched(16);
    no.memory = untouched.data();
    no.memoryMask = untouched.size() - 1;
    no.noise = 100;
    EXPECT_FALSE(search(greedy.best, start, 20000).empty());
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](const auto& e) { return e.load() == 0; }));
    no.noise = 0;
    no.memory = memory.data();
    no.memoryMask = memory.size() - 1;

    // Told of a better game, it reports nothing below it; a start cut short is played on.
    const auto beside = solver::solve(cells, bounded(200000));
    ASSERT_GT(beside.best, alone.back().first);
    const std::vector<uint8_t> known(beside.moves.begin(), beside.moves.end());
    int told = 0;
    no.known = [&](int32_t& points, std::vector<uint8_t>& clicks) {
        ++told;
        points = beside.best;
        clicks = known;
        return true;
    };
    for (const auto& [points, clicks] : search(greedy.best, {start.begin(), start.begin() + 3}, 20000))
        EXPECT_GT(points, beside.best);
    EXPECT_GT(told, 1) << "asked again at every run";
    // A game told with the wrong points, or one that does not replay whole, is not built on.
    using Told = std::pair<int32_t, std::vector<uint8_t>>;
    for (const Told& wrong : std::vector<Told>{{beside.best + 1, known},
                                               {beside.best, {known.begin(), known.end() - 1}},
                                               {beside.best, {64, 200}}}) {
        no.known = [&](int32_t& p, std::vector<uint8_t>& c) {
            p = wrong.first;
            c = wrong.second;
            return true;
        };
        EXPECT_FALSE(search(greedy.best, start, 20000).empty()) << wrong.first;
    }
    no.known = nullptr;

    bool called = false;
    no.threads = 3;
    EXPECT_EQ(solver::nestedSearch(
                  root, geo, start, greedy.best, no, [] { return true; },
                  [&](int32_t, const std::vector<uint8_t>&) { called = true; }),
              0u);
    EXPECT_FALSE(called);
}
