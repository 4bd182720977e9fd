// SPDX-License-Identifier: MIT
// The games the history keeps, as the real commands play them: clicks and their points, the
// end of a game, games left by a new deal, a restart, another puzzle or the end of the program,
// undo, and what was asked of the solver.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/BoardCode.h"
#include "engine/Chain.h"
#include "files/BoardLinks.h"
#include "files/PuzzleRecord.h"
#include "game/CellPress.h"
#include "game/Commands.h"
#include "play/Playback.h"
#include "records/GameLog.h"
#include "records/Practice.h"
#include "solver/Solver.h"
#include "support/SilentChannels.h"

namespace fs = std::filesystem;
using namespace tessaron;
using history::GameRecord;

namespace {

// The window's part: it hears the game and tells the log.
class LoggingView final : public GameView {
public:
    explicit LoggingView(GameLog& log) : log_(log) {}
    void chainStarted() override { log_.chainStarted(); }
    void textsChanged() override { log_.textsChanged(); }

private:
    GameLog& log_;
};

struct Table {
    Game g;
    SilentChannels sound;
    std::vector<GameRecord> kept;
    int64_t now = 1'800'000'000;
    GameLog log{g, [this](GameRecord r) { kept.push_back(std::move(r)); }, [this] { return now; }};
    LoggingView view{log};

    explicit Table(unsigned seed = 7) {
        g.setRandom(std::make_unique<SystemRandom>(seed));
        g.view = &view;
        // No records installed: a finished game restarts, as the records do once their windows close.
    }
    void click(int cell) {
        CellPress(g, cell, 1);
        for (int i = 0; i < 10000; ++i) TimerTick(g, sound);
    }
    // The clicks the rules would score, from `start`.
    static std::vector<history::Click> scored(BoardCells start, const std::vector<int>& cells) {
        std::vector<history::Click> out;
        for (int c : cells) {
            const ClickResult r = ResolveClick(start, c);
            out.push_back({c, r.points});
            start = r.cells;
        }
        return out;
    }
};

TEST(GameLog, AFinishedRandomGameIsKeptWithItsClicksPointsAndScore) {
    Table t;
    RandomMake(t.g);
    const BoardCells start = t.g.WorkBoard.cells;
    const std::vector<int> moves = solver::greedy(start).moves;
    ASSERT_GE(moves.size(), 3u);
    for (int c : moves) t.click(c);

    ASSERT_EQ(t.kept.size(), 1u);
    const GameRecord& r = t.kept[0];
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.mode, history::Mode::Random);
    EXPECT_EQ(r.start, start);
    EXPECT_EQ(r.playedAt, t.now);
    EXPECT_EQ(r.clicks, Table::scored(start, moves));
    EXPECT_EQ(r.score, solver::greedy(start).best);
    EXPECT_FALSE(r.hintUsed || r.undoUsed || r.solutionUsed || r.practice);
    ASSERT_TRUE(t.log.lastEnded());
    EXPECT_EQ(*t.log.lastEnded(), r);
    EXPECT_FALSE(t.log.current()) << "the restart has had no click yet";
}

TEST(GameLog, GamesLeftByANewDealARestartOrTheEndAreKeptUnfinished) {
    Table t;
    RandomMake(t.g);
    const BoardCells first = t.g.WorkBoard.cells;
    const std::vector<int> a = solver::greedy(first).moves;
    t.click(a[0]);
    t.click(a[1]);
    RandomMake(t.g);  // a new deal
    const BoardCells second = t.g.WorkBoard.cells;
    const std::vector<int> b = solver::greedy(second).moves;
    t.click(b[0]);
    Replace(t.g);  // 始めから
    t.click(b[0]);
    t.click(b[1]);
    RandomMake(t.g);  // a deal with no click is no game
    t.log.leave();

    ASSERT_EQ(t.kept.size(), 3u);
    EXPECT_EQ(t.kept[0].start, first);
    EXPECT_EQ(t.kept[0].clicks, Table::scored(first, {a[0], a[1]}));
    EXPECT_EQ(t.kept[0].score, t.kept[0].clicks[0].points + t.kept[0].clicks[1].points);
    EXPECT_EQ(t.kept[1].clicks, Table::scored(second, {b[0]}));
    EXPECT_EQ(t.kept[2].clicks, Table::scored(second, {b[0], b[1]}));
    for (const auto& r : t.kept) {
        EXPECT_FALSE(r.finished);
        EXPECT_FALSE(r.undoUsed) << "a restart is a new game, not an undo";
    }
}

TEST(GameLog, AnUndoneClickLeavesTheGameAndMarksIt) {
    Table t;
    RandomMake(t.g);
    const BoardCells start = t.g.WorkBoard.cells;
    const std::vector<int> moves = solver::greedy(start).moves;
    t.click(moves[0]);
    t.click(moves[1]);
    UndoMove(t.g);
    ASSERT_EQ(t.g.WorkBoard.cells, ResolveClick(start, moves[0]).cells);
    for (size_t i = 1; i < moves.size(); ++i) t.click(moves[i]);
    ASSERT_EQ(t.kept.size(), 1u);
    EXPECT_TRUE(t.kept[0].undoUsed);
    EXPECT_TRUE(t.kept[0].finished);
    EXPECT_EQ(t.kept[0].clicks, Table::scored(start, moves)) << "the game the board went through";

    // An undo after clicks that scored nothing is an undo still.
    Table u;
    RandomMake(u.g);
    const BoardCells dealt = u.g.WorkBoard.cells;
    std::vector<int> quiet;  // clicks that set off no collision
    BoardCells b = dealt;
    for (int c = 0; c < kCellCount && quiet.size() < 2; ++c) {
        const ClickResult r = ResolveClick(b, c);
        if (isArrow(b[c]) && r.points == 0 && !r.over) {
            quiet.push_back(c);
            b = r.cells;
        }
    }
    ASSERT_EQ(quiet.size(), 2u);
    u.click(quiet[0]);
    u.click(quiet[1]);
    ASSERT_EQ(u.g.CurScore, 0);
    UndoMove(u.g);
    const int next = solver::greedy(u.g.WorkBoard.cells).moves[0];
    u.click(next);
    u.log.leave();
    ASSERT_EQ(u.kept.size(), 1u);
    EXPECT_TRUE(u.kept[0].undoUsed);
    EXPECT_EQ(u.kept[0].start, dealt);
    EXPECT_EQ(u.kept[0].clicks, Table::scored(dealt, {quiet[0], next}));
}

TEST(GameLog, AMissionKeepsItsFileNameAndTheHintAskedBeforeTheFirstClick) {
    Table t;
    const fs::path file = fs::path(TESSARON_SOURCE_DIR) / "data" / "missions" / "3-中級-02.tsm";
    ASSERT_EQ(readRecord(file.string(), t.g.MissionBoard), "");
    t.g.FileRequest.path = file.string();
    MissionMake(t.g);
    t.log.hintAsked();
    const std::vector<int> moves = solver::greedy(t.g.WorkBoard.cells).moves;
    t.click(moves[0]);
    t.log.solutionAsked();
    t.log.leave();
    ASSERT_EQ(t.kept.size(), 1u);
    EXPECT_EQ(t.kept[0].mode, history::Mode::Mission);
    EXPECT_EQ(t.kept[0].missionFile, "3-中級-02.tsm");
    EXPECT_TRUE(t.kept[0].hintUsed);
    EXPECT_TRUE(t.kept[0].solutionUsed);
    // The start board travels as its code, which gives the same board back.
    BoardCells decoded{};
    ASSERT_FALSE(decodeBoardCode(t.kept[0].boardCode, decoded)) << t.kept[0].boardCode;
    EXPECT_EQ(decoded, t.kept[0].start);

    // A hint asked on one board belongs to no game begun on another.
    RandomMake(t.g);
    t.log.hintAsked();
    RandomMake(t.g);
    t.click(solver::greedy(t.g.WorkBoard.cells).moves[0]);
    t.log.leave();
    ASSERT_EQ(t.kept.size(), 2u);
    EXPECT_FALSE(t.kept[1].hintUsed);
}

TEST(GameLog, ABoardWithAForeignCellIsKeptByItsCellsAlone) {
    Table t;
    const fs::path file = fs::path(TESSARON_SOURCE_DIR) / "data" / "missions" / "3-中級-02.tsm";
    ASSERT_EQ(readRecord(file.string(), t.g.MissionBoard), "");
    const std::vector<int> moves = solver::greedy(t.g.MissionBoard.cells).moves;
    const int far = moves[0] == 0 ? 63 : 0;
    t.g.MissionBoard.cells[far] = 20;  // a code no board holds: it has no board code
    t.g.FileRequest.path = file.string();
    MissionMake(t.g);
    t.click(moves[0]);
    t.log.leave();
    ASSERT_EQ(t.kept.size(), 1u);
    EXPECT_EQ(t.kept[0].boardCode, "");
    EXPECT_EQ(t.kept[0].start[far], 20);
}

TEST(GameLog, AGameOnTheDailyPuzzleIsKeptAsThatDatesDailyGame) {
    Table t;
    std::string onScreen = "2026-12-21";
    t.log.setDailyDate([&] { return onScreen; });
    RandomMake(t.g);
    const BoardCells board = t.g.WorkBoard.cells;
    OpenBoardCells(t.g, board);  // as the daily puzzle opens: an untitled puzzle
    const std::vector<int> moves = solver::greedy(t.g.WorkBoard.cells).moves;
    t.click(moves[0]);
    t.log.leave();
    RandomMake(t.g);  // a Random deal is never a daily game, whatever the probe says
    t.click(solver::greedy(t.g.WorkBoard.cells).moves[0]);
    t.log.leave();
    onScreen.clear();
    OpenBoardCells(t.g, board);
    t.click(moves[0]);
    t.log.leave();
    ASSERT_EQ(t.kept.size(), 3u);
    EXPECT_EQ(t.kept[0].mode, history::Mode::Daily);
    EXPECT_EQ(t.kept[0].dailyDate, "2026-12-21");
    EXPECT_EQ(t.kept[0].missionFile, "");
    EXPECT_EQ(t.kept[1].mode, history::Mode::Random);
    EXPECT_EQ(t.kept[1].dailyDate, "");
    EXPECT_EQ(t.kept[2].mode, history::Mode::Mission);
    EXPECT_EQ(t.kept[2].dailyDate, "");
}

// The window's part in a practice: the practice hears the game first, as the history's tap does.
class PracticeView final : public GameView {
public:
    PracticeView(GameLog& log, PracticePlay& practice) : log_(log), practice_(practice) {}
    void chainStarted() override { log_.chainStarted(); }
    void textsChanged() override {
        practice_.observe();
        log_.textsChanged();
    }

private:
    GameLog& log_;
    PracticePlay& practice_;
};

TEST(GameLog, APracticeGameIsMarkedCountsItsOwnClicksAndTheGameInProgressWaitsForIt) {
    Table t;
    PracticePlay practice(t.g);
    practice.ended = [&](bool back) { t.log.endPractice(back); };
    PracticeView view(t.log, practice);
    t.g.view = &view;
    RandomMake(t.g);
    const BoardCells start = t.g.WorkBoard.cells;
    const std::vector<int> moves = solver::greedy(start).moves;
    ASSERT_GE(moves.size(), 3u);
    t.click(moves[0]);
    const BoardCells position = t.g.WorkBoard.cells;
    const int32_t soFar = t.g.CurScore;
    t.log.beginPractice(position, soFar);
    practice.begin(position, soFar, 0);
    const std::vector<int> rest(moves.begin() + 1, moves.end());
    for (int c : rest) t.click(c);
    ASSERT_EQ(t.kept.size(), 1u) << "the game in progress is neither ended nor left";
    EXPECT_TRUE(t.kept[0].practice);
    EXPECT_TRUE(t.kept[0].finished);
    EXPECT_EQ(t.kept[0].start, position);
    EXPECT_EQ(t.kept[0].clicks, Table::scored(position, rest));
    EXPECT_EQ(t.kept[0].score, solver::greedy(start).best - soFar);
    EXPECT_FALSE(practice.active());
    EXPECT_EQ(t.g.WorkBoard.cells, position) << "back where the game was";
    EXPECT_EQ(t.g.CurScore, soFar);
    EXPECT_FALSE(t.g.NoRecord);
    EXPECT_FALSE(t.log.lastEnded()) << "a practice is not the game to look back on";

    // The game goes on to its end, kept whole.
    for (int c : rest) t.click(c);
    ASSERT_EQ(t.kept.size(), 2u);
    EXPECT_FALSE(t.kept[1].practice);
    EXPECT_TRUE(t.kept[1].finished);
    EXPECT_EQ(t.kept[1].clicks, Table::scored(start, moves));

    // A practice from the start, left for a new deal: the practice and the game that waited
    // are both left, and the new deal's game is no practice.
    t.click(moves[0]);
    t.log.beginPractice(start, 0);
    practice.begin(start, 0, 0);
    t.click(moves[0]);
    ASSERT_TRUE(practice.active());
    RandomMake(t.g);
    EXPECT_FALSE(practice.active());
    ASSERT_EQ(t.kept.size(), 4u);
    EXPECT_TRUE(t.kept[2].practice);
    EXPECT_FALSE(t.kept[2].finished);
    EXPECT_FALSE(t.kept[3].practice);
    EXPECT_FALSE(t.kept[3].finished);
    EXPECT_EQ(t.kept[3].clicks.size(), 1u);
    t.click(solver::greedy(t.g.WorkBoard.cells).moves[0]);
    t.log.leave();
    ASSERT_EQ(t.kept.size(), 5u);
    EXPECT_FALSE(t.kept[4].practice);
}

}  // namespace
