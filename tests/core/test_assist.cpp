// SPDX-License-Identifier: MIT
// The solver beside the game: the worker's answers against the solver library, answers for a
// board that has changed, stopping mid-search, and a game the solution plays setting no record.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/Chain.h"
#include "engine/Deal.h"
#include "files/PuzzleRecord.h"
#include "game/CellPress.h"
#include "game/Commands.h"
#include "play/Assist.h"
#include "play/Playback.h"
#include "support/CallbackEnder.h"
#include "support/RecordingChannels.h"

using namespace tessaron;
using namespace std::chrono_literals;

namespace {

BoardCells packPuzzle(const char* name) {
    MissionRecord rec;
    EXPECT_EQ(readRecord(std::string(TESSARON_SOURCE_DIR) + "/data/missions/" + name, rec), "");
    return rec.cells;
}

BoardCells randomBoard(unsigned seed) {
    SystemRandom r(seed);
    BoardCells c;
    dealBoard(r, c);
    return c;
}

// Collects what the worker delivers, from its thread.
struct Inbox {
    std::mutex m;
    std::condition_variable cv;
    std::vector<SolveAnswer> got;
    std::function<void(SolveAnswer)> deliver() {
        return [this](SolveAnswer a) {
            std::lock_guard lock(m);
            got.push_back(std::move(a));
            cv.notify_all();
        };
    }
    bool waitFor(size_t n, std::chrono::seconds limit = 30s) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, limit, [&] { return got.size() >= n; });
    }
};

// The game as the window plays it: ticks until the chain under way has played out.
void playOut(Game& g, RecordingChannels& sound) {
    for (int i = 0; i < 10000 && g.PlayState != PlayPhase::Ready; ++i) TimerTick(g, sound);
}

void startPuzzle(Game& g, const BoardCells& cells, int32_t best) {
    g.MissionBoard = MissionRecord();
    g.MissionBoard.cells = cells;
    g.MissionBoard.best = best;
    MissionMake(g);
}

}  // namespace

// The worker's best click and score agree with the library (and so with tessaron-cli solve).
TEST(SolverWorker, DeliversTheLibrarysBestOnFixedBoards) {
    const BoardCells boards[] = {packPuzzle("1-入門-01.tsm"), packPuzzle("2-初級-05.tsm"),
                                 packPuzzle("3-中級-02.tsm"), packPuzzle("4-上級-05.tsm")};
    Inbox inbox;
    SolverWorker worker(inbox.deliver());
    for (size_t i = 0; i < std::size(boards); ++i) {
        worker.submit({SolveKind::Hint, i + 1, {boards[i]}, 60.0, {}});  // ends when proved
        ASSERT_TRUE(inbox.waitFor(i + 1));
    }
    for (size_t i = 0; i < std::size(boards); ++i) {
        const SolveAnswer& a = inbox.got[i];
        EXPECT_EQ(a.generation, i + 1);
        ASSERT_EQ(a.results.size(), 1u);
        const solver::SolveResult lib = solver::solve(boards[i]);
        const solver::SolveResult& w = a.results[0];
        EXPECT_TRUE(w.exact);
        EXPECT_EQ(w.best, lib.best);
        // The hinted click is the start of a best game.
        ASSERT_FALSE(w.moves.empty());
        const ClickResult first = ResolveClick(boards[i], w.moves.front());
        EXPECT_EQ(first.points + solver::solve(first.cells).best, lib.best) << i;
    }
}

TEST(SolverWorker, JobsWaitTheirTurnAndACancelDropsThemAll) {
    Inbox inbox;
    SolverWorker worker(inbox.deliver());
    // A full random board is never proved, so its search runs its whole time unless stopped.
    worker.submit({SolveKind::BestScore, 1, {randomBoard(7)}, 0.5, {}});
    worker.submit({SolveKind::Hint, 1, {packPuzzle("1-入門-02.tsm")}, 5.0, {}});
    ASSERT_TRUE(inbox.waitFor(2));
    {
        std::lock_guard lock(inbox.m);
        EXPECT_EQ(inbox.got[0].kind, SolveKind::BestScore);
        EXPECT_EQ(inbox.got[1].kind, SolveKind::Hint);
    }
    worker.submit({SolveKind::BestScore, 3, {randomBoard(8)}, 30.0, {}});
    worker.submit({SolveKind::Hint, 3, {randomBoard(8)}, 30.0, {}});
    std::this_thread::sleep_for(100ms);
    worker.cancel();
    for (int i = 0; i < 100 && worker.busy(); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(worker.busy());
    std::this_thread::sleep_for(50ms);
    std::lock_guard lock(inbox.m);
    EXPECT_EQ(inbox.got.size(), 2u);
}

TEST(SolverWorker, EndsCleanlyWhenDestroyedMidSearch) {
    Inbox inbox;
    {
        SolverWorker worker(inbox.deliver());
        worker.submit({SolveKind::Solution, 1, {randomBoard(9), randomBoard(10)}, 60.0, {}});
        std::this_thread::sleep_for(100ms);
    }  // joins here: the search stops at its next slice
    EXPECT_TRUE(inbox.got.empty());
    SolverWorker idle(inbox.deliver());  // and one that never had a job
}

// Every board along a game learns the rest of it; a game stopped short, or broken by a click
// that launches nothing, counts as played on greedily from there; a worse game changes nothing.
TEST(KnownGames, KeepTheBestRestOfAGameForEveryBoardAlongIt) {
    const BoardCells board = packPuzzle("3-中級-04.tsm");
    const solver::SolveResult best = solver::solve(board);
    KnownGames known;
    EXPECT_EQ(known.best(board), nullptr);

    int empty = 0;
    while (board[empty] != TileEmpty) ++empty;
    known.offer(board, {best.moves.front(), empty, best.moves[1]});  // broken at the empty cell
    const ClickResult first = ResolveClick(board, best.moves.front());
    const GreedyGame rest = PlayGreedy(first.cells);
    ASSERT_NE(known.best(board), nullptr);
    EXPECT_EQ(known.best(board)->score, first.points + rest.total);
    EXPECT_EQ(known.best(board)->moves.front(), best.moves.front());

    known.offer(board, best.moves);
    EXPECT_EQ(known.best(board)->score, best.best);
    EXPECT_EQ(known.best(board)->moves, best.moves);
    const KnownGame* after = known.best(first.cells);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->score, best.best - first.points);
    EXPECT_EQ(after->moves, std::vector<int>(best.moves.begin() + 1, best.moves.end()));

    known.offer(board, {});  // the plain greedy game: no better
    EXPECT_EQ(known.best(board)->score, best.best);
    EXPECT_EQ(known.best(board)->moves, best.moves);
}

// What every board along a game learns is the rest of that game to the point: replayed by the
// rules from that board, its clicks earn exactly the score it is known by. The games score at
// most of their clicks, the first included, so a score or a rest one click off shows.
TEST(KnownGames, EachBoardAlongAGameKnowsExactlyTheRestOfIt) {
    for (unsigned seed : {3u, 4u, 5u}) {
        const BoardCells start = randomBoard(seed);
        const solver::SolveResult found = solver::solve(start, [] {
            solver::SolveOptions o;
            o.seconds = 1e6;
            o.maxStates = 20000;
            o.tableBytes = 1 << 20;
            o.beamBytes = 1 << 20;
            return o;
        }());
        ASSERT_GT(ResolveClick(start, found.moves.front()).points, 0) << "a game that scores at once";
        KnownGames known;
        known.offer(start, {found.moves.begin(), found.moves.begin() + 3});  // played on greedily
        known.offer(start, found.moves);
        BoardCells board = start;
        int32_t rest = found.best;
        for (size_t i = 0; i < found.moves.size(); ++i) {
            const KnownGame* k = known.best(board);
            ASSERT_NE(k, nullptr) << seed << " click " << i;
            EXPECT_GE(k->score, rest) << seed << " click " << i;
            BoardCells replayed = board;
            int32_t earned = 0;
            for (int cell : k->moves) {
                const ClickResult o = ResolveClick(replayed, cell);
                ASSERT_TRUE(o.launched()) << seed << " click " << i;
                earned += o.points;
                replayed = o.cells;
            }
            EXPECT_EQ(earned, k->score) << seed << " click " << i;
            EXPECT_TRUE(TestClear(replayed)) << seed << " click " << i;
            const ClickResult o = ResolveClick(board, found.moves[i]);
            rest -= o.points;
            board = o.cells;
        }
        EXPECT_EQ(known.best(board), nullptr) << "the end of a game has nothing left to know";
    }
}

// A full memory still takes every new game's start (the boards the player and the solver start
// from are the ones asked about), and no more of the boards along it.
TEST(KnownGames, AFullMemoryStillTakesEveryNewStart) {
    KnownGames known;
    unsigned seed = 100;
    while (known.size() < KnownGames::kCapacity) known.offer(randomBoard(seed++), {});
    EXPECT_EQ(known.size(), KnownGames::kCapacity) << "boards along a game stop at the bound";
    for (int i = 0; i < 3; ++i) {
        const BoardCells start = randomBoard(seed++);
        const GreedyGame greedy = PlayGreedy(start);
        known.offer(start, {});
        const KnownGame* k = known.best(start);
        ASSERT_NE(k, nullptr) << i;
        EXPECT_EQ(k->score, greedy.total) << i;
        EXPECT_EQ(k->moves, greedy.clicks) << i;
        EXPECT_EQ(known.best(ResolveClick(start, greedy.clicks.front()).cells), nullptr) << i;
    }
    EXPECT_EQ(known.size(), KnownGames::kCapacity + 3);
}

TEST(Assist, AnAnswerForAnOldBoardIsDropped) {
    Game g;
    Assist assist(g);
    startPuzzle(g, packPuzzle("1-入門-03.tsm"), 0);
    auto job = assist.hintJob();
    ASSERT_TRUE(job);
    EXPECT_TRUE(assist.thinking());
    const solver::SolveResult r = solver::solve(job->boards[0]);
    SolveAnswer answer{SolveKind::Hint, job->generation, {r}};

    assist.boardChanged();  // e.g. the player clicked, or restarted
    EXPECT_FALSE(assist.thinking());
    EXPECT_EQ(assist.accept(answer), Assist::Outcome::Stale);
    EXPECT_EQ(assist.hintCell(), -1);

    // Asked again on the board as it is: the mark is set, and the next change takes it away.
    job = assist.hintJob();
    answer.generation = job->generation;
    EXPECT_EQ(assist.accept(answer), Assist::Outcome::Hint);
    EXPECT_EQ(assist.hintCell(), r.moves.front());
    assist.boardChanged();
    EXPECT_EQ(assist.hintCell(), -1);
}

TEST(Assist, AQuestionGivenUpByAChangeOfTheBoardIsToldOfAndAskedTwiceWaitsOnce) {
    Game g;
    Assist assist(g);
    startPuzzle(g, packPuzzle("1-入門-03.tsm"), 0);
    const auto best = assist.bestJob();
    ASSERT_TRUE(best);
    EXPECT_FALSE(assist.bestJob());  // already waiting for its answer
    const auto hint = assist.hintJob();
    ASSERT_TRUE(hint);  // waits behind it
    EXPECT_EQ(assist.firstAsked(), SolveKind::BestScore);
    assist.boardChanged();
    EXPECT_FALSE(assist.thinking());
    EXPECT_TRUE(assist.takeBestGivenUp());
    EXPECT_FALSE(assist.takeBestGivenUp());  // said once
    EXPECT_EQ(assist.accept({SolveKind::BestScore, best->generation, {solver::solve(best->boards[0])}}),
              Assist::Outcome::Stale);

    // A hint given up, or questions the player cancelled, are not spoken of.
    ASSERT_TRUE(assist.hintJob());
    assist.boardChanged();
    EXPECT_FALSE(assist.takeBestGivenUp());
    const auto again = assist.bestJob();
    ASSERT_TRUE(again);
    assist.cancelAll();
    EXPECT_EQ(assist.accept({SolveKind::BestScore, again->generation, {solver::solve(again->boards[0])}}),
              Assist::Outcome::Stale);
    assist.boardChanged();
    EXPECT_FALSE(assist.takeBestGivenUp());
}

namespace {

// A search cut short: the answer a loaded machine gives in the seconds the window allows.
solver::SolveResult searched(const BoardCells& cells, uint64_t states) {
    solver::SolveOptions o;
    o.maxStates = states;
    o.tableBytes = size_t{4} << 20;
    o.beamBytes = size_t{4} << 20;
    return solver::solve(cells, o);
}

struct AskingGame : GameView {
    Game g;
    RecordingChannels sound;
    Assist assist{g};

    AskingGame() { g.view = this; }
    void textsChanged() override { assist.observe(); }  // as the window does
    void click(int cell) {
        CellPress(g, cell);
        playOut(g, sound);
    }
    // 最高点, answered by searches of `states` boards.
    void askBest(uint64_t states) {
        auto job = assist.bestJob();
        ASSERT_TRUE(job);
        SolveAnswer a{SolveKind::BestScore, job->generation, {}};
        for (const BoardCells& b : job->boards) a.results.push_back(searched(b, states));
        ASSERT_EQ(assist.accept(a), Assist::Outcome::Best);
    }
};

}  // namespace

// The player plays a better game than the short search finds: the answers never go below it,
// nor below any earlier answer, and the hint and the solution follow it.
TEST(Assist, BestScoreIsNeverBelowAGamePlayedOrFoundBefore) {
    AskingGame s;
    const BoardCells board = randomBoard(11);
    RandomMake(s.g);
    s.g.MissionBoard.cells = board;
    Replace(s.g);
    const solver::SolveResult good = searched(board, 200000);
    const solver::SolveResult weak = searched(board, 50);
    ASSERT_GT(good.best, weak.best);
    ASSERT_FALSE(weak.exact);

    // Half the game played: from the start at least what it has made and what follows from here.
    const size_t half = good.moves.size() / 2;
    for (size_t i = 0; i < half; ++i) s.click(good.moves[i]);
    ASSERT_GT(s.g.CurScore, 0);
    s.askBest(50);
    const ScoreAnswer start1 = s.assist.bestFromStart(), now1 = s.assist.bestFromNow();
    EXPECT_GE(start1.best, s.g.CurScore + now1.best);
    EXPECT_GE(now1.best, searched(s.g.ShowBoard.cells, 50).best);
    EXPECT_FALSE(start1.proved);
    EXPECT_NE(s.assist.bestMessage().find("以上です"), std::string::npos) << s.assist.bestMessage();

    // Played to its end: the puzzle restarts, and 最高点 gives no less than that game.
    for (size_t i = half; i < good.moves.size(); ++i) s.click(good.moves[i]);
    ASSERT_EQ(s.g.ShowBoard.cells, board);
    s.askBest(50);
    const ScoreAnswer start2 = s.assist.bestFromStart();
    EXPECT_GE(start2.best, good.best);
    EXPECT_GE(start2.best, start1.best);
    EXPECT_FALSE(start2.proved);
    EXPECT_EQ(
        s.assist.bestMessage().rfind("始めからの最高点は " + screenScore(start2.best) + " 以上です。", 0), 0u)
        << s.assist.bestMessage();
    // Asked again, with a weaker search still: never less.
    s.askBest(10);
    EXPECT_EQ(s.assist.bestFromStart().best, start2.best);

    // The hint and the solution take the best game known, not the short search's.
    const KnownGame* known = s.assist.known().best(board);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->score, start2.best);
    auto hint = s.assist.hintJob();
    ASSERT_TRUE(hint);
    // Its search builds on that game.
    ASSERT_EQ(hint->known.size(), 1u);
    EXPECT_EQ(hint->known[0], known->moves);
    ASSERT_EQ(s.assist.accept({SolveKind::Hint, hint->generation, {weak}}), Assist::Outcome::Hint);
    EXPECT_EQ(s.assist.hintCell(), known->moves.front());
    auto sol = s.assist.solutionJob();
    ASSERT_TRUE(sol);
    ASSERT_EQ(s.assist.accept({SolveKind::Solution, sol->generation, {weak}}), Assist::Outcome::Solution);
    s.assist.solution().pauseTicks = 1;
    int32_t reached = 0;
    for (int i = 0; i < 100000 && s.assist.solution().running(); ++i) {
        s.assist.solution().tick();
        playOut(s.g, s.sound);
        reached = std::max(reached, s.g.CurScore);
    }
    EXPECT_EQ(reached, start2.best);
}

// A puzzle's recorded best counts when some game could have made it, and the solver's proof
// stands above everything.
TEST(Assist, ThePuzzlesRecordedBestCountsWhenNoBoundRulesItOut) {
    const BoardCells board = randomBoard(12);
    const solver::SolveResult weak = searched(board, 50);
    ASSERT_FALSE(weak.exact);
    struct Row {
        int32_t recorded;
        int32_t said;
    } rows[] = {{weak.best + 1, weak.best + 1},
                {weak.bound, weak.bound},
                {weak.bound + 1, weak.best},
                {0, weak.best}};
    for (const Row& r : rows) {
        AskingGame s;
        startPuzzle(s.g, board, r.recorded);
        s.askBest(50);
        EXPECT_EQ(s.assist.bestFromStart().best, r.said) << r.recorded;
        EXPECT_FALSE(s.assist.bestFromStart().proved);
    }
    AskingGame proved;
    const BoardCells small = packPuzzle("1-入門-01.tsm");
    startPuzzle(proved.g, small, 999);  // a record no game can make
    proved.askBest(0);
    EXPECT_TRUE(proved.assist.bestFromStart().proved);
    EXPECT_EQ(proved.assist.bestFromStart().best, solver::solve(small).best);
}

TEST(Assist, EntriesFollowModeAndPlay) {
    Game g;
    Assist assist(g);
    EXPECT_FALSE(assist.hintAvailable());  // no game yet
    EXPECT_FALSE(assist.bestAvailable());
    startPuzzle(g, packPuzzle("1-入門-01.tsm"), 0);
    EXPECT_TRUE(assist.hintAvailable());
    EXPECT_TRUE(assist.solutionAvailable());
    g.PlayState = PlayPhase::Wait;  // a chain plays
    EXPECT_FALSE(assist.hintAvailable());
    EXPECT_FALSE(assist.hintJob());
    EXPECT_FALSE(assist.solutionAvailable());
    g.PlayState = PlayPhase::Ready;
    g.Mode = GameMode::Edit;
    EXPECT_FALSE(assist.hintAvailable());
    EXPECT_FALSE(assist.solutionAvailable());
    EXPECT_TRUE(assist.bestAvailable());
    // The editor's board is rated as a puzzle: one board, no "now".
    const auto job = assist.bestJob();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->boards.size(), 1u);
}

TEST(Assist, BestScoreMessage) {
    const ScoreAnswer exact{12, true}, found{7, false};
    EXPECT_EQ(BestScoreMessage(GameMode::Mission, exact, exact, 0),
              "始めからの最高点は 1200 です。（確定）\n"
              "今の局面からの最高点は 1200 です。（確定）");
    EXPECT_EQ(
        BestScoreMessage(GameMode::Random, exact, found, 3),
        "始めからの最高点は 1200 です。（確定）\n"
        "今の局面からの最高点は 700 以上です（今の得点と合わせて 1000 以上）。（これまでに見つけた最高）");
    EXPECT_EQ(BestScoreMessage(GameMode::Random, found, exact, 3),
              "始めからの最高点は 700 以上です。（これまでに見つけた最高）\n"
              "今の局面からの最高点は 1200 です（今の得点と合わせて 1500）。（確定）");
    EXPECT_EQ(BestScoreMessage(GameMode::Edit, exact, found, 0),
              "この盤面の最高点は 700 以上です。（これまでに見つけた最高）");
}

namespace {

struct SolutionGame {
    Game g;
    RecordingChannels sound;
    Assist assist{g};
    int recordEnds = 0;  // the records' end of game: the entry window, the file write
    tessaron::testing::CallbackEnder records{g, [this] {
                                                 ++recordEnds;
                                                 Replace(g);
                                             }};

    explicit SolutionGame(const char* puzzle) {
        startPuzzle(g, packPuzzle(puzzle), 0);
        assist.solution().pauseTicks = 1;
    }

    void startSolution() {
        auto job = assist.solutionJob();
        ASSERT_TRUE(job);
        const solver::SolveResult r = solver::solve(job->boards[0]);
        ASSERT_EQ(assist.accept({SolveKind::Solution, job->generation, {r}}), Assist::Outcome::Solution);
    }

    // The window's two timers, taking turns.
    void run(int ticks = 100000) {
        for (int i = 0; i < ticks && assist.solution().running(); ++i) {
            assist.solution().tick();
            playOut(g, sound);
            assist.solution().observe();
        }
    }
};

}  // namespace

TEST(SolutionPlay, AFinishedSolutionSetsNoRecordAndRestartsThePuzzle) {
    SolutionGame s("1-入門-04.tsm");
    const BoardCells start = s.g.MissionBoard.cells;
    int32_t reached = 0;
    s.assist.solution().click = [&](int cell) { CellPress(s.g, cell); };
    s.startSolution();
    for (int i = 0; i < 100000 && s.assist.solution().running(); ++i) {
        s.assist.solution().tick();
        playOut(s.g, s.sound);
        reached = std::max(reached, s.g.CurScore);
    }
    EXPECT_EQ(reached, solver::solve(start).best);  // the score went all the way
    EXPECT_EQ(s.recordEnds, 0);
    EXPECT_EQ(s.g.MissionBoard.best, 0);
    EXPECT_EQ(s.g.GameHigh, 0);
    EXPECT_EQ(s.g.HighScoreText, "0");
    EXPECT_EQ(s.g.ShowBoard.cells, start);
    EXPECT_EQ(s.g.CurScore, 0);
    EXPECT_FALSE(s.assist.solution().playedIn());

    // The player's own game afterwards ends as any game does.
    const solver::SolveResult r = solver::solve(start);
    for (int m : r.moves) {
        CellPress(s.g, m);
        playOut(s.g, s.sound);
    }
    EXPECT_EQ(s.recordEnds, 1);
    EXPECT_EQ(s.g.MissionBoard.best, r.best);
}

TEST(SolutionPlay, StoppedItClicksNoMoreAndItsGameStillSetsNoRecord) {
    SolutionGame s("4-上級-01.tsm");
    s.startSolution();
    s.run(2);
    s.assist.solution().stop();  // the player's key or click
    const BoardCells now = s.g.ShowBoard.cells;
    s.run();
    s.assist.solution().tick();
    EXPECT_EQ(s.g.ShowBoard.cells, now);
    EXPECT_TRUE(s.assist.solution().playedIn());

    // The player finishes the game the solution began: no record either.
    for (int guard = 0; guard < 1000 && s.assist.solution().playedIn(); ++guard) {
        const GreedyGame rest = PlayGreedy(s.g.ShowBoard.cells);
        if (rest.clicks.empty()) break;
        CellPress(s.g, rest.clicks.front());
        playOut(s.g, s.sound);
        s.assist.solution().observe();
    }
    EXPECT_EQ(s.recordEnds, 0);
    EXPECT_EQ(s.g.MissionBoard.best, 0);
    EXPECT_FALSE(s.assist.solution().playedIn());
}

TEST(SolutionPlay, ABoardItDoesNotExpectStopsItAndARestartEndsTheNoRecordGame) {
    SolutionGame s("2-初級-02.tsm");
    s.startSolution();
    s.run(1);
    // Replaced behind its back (a hand-off opening a file, say): it stops instead of clicking on.
    Replace(s.g);
    s.assist.solution().tick();
    EXPECT_FALSE(s.assist.solution().running());
    s.assist.solution().observe();
    EXPECT_FALSE(s.assist.solution().playedIn());
    EXPECT_EQ(s.g.GameHigh, 0);

    // A new deal ends it too, with the deal's own high score.
    s.startSolution();
    s.run(1);
    s.assist.solution().stop();
    RandomMake(s.g);
    s.assist.solution().observe();
    EXPECT_FALSE(s.assist.solution().playedIn());
    EXPECT_EQ(s.g.GameHigh, 0);
}
