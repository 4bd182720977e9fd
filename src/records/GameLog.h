// SPDX-License-Identifier: MIT
#pragma once
// Follows the games as the commands play them, for the history and the review: the board each
// game began on, its clicks with their points, and what the player asked of the solver.
//
// It watches rather than being told: a click shows as a chain starting on a board the last
// click left (or one an undo went back to), a new deal, a restart or another file as a chain
// starting anywhere else. The game commands stay as they are.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Chain.h"
#include "game/Game.h"
#include "history/History.h"

namespace tessaron {

class GameLog {
public:
    using Keep = std::function<void(history::GameRecord)>;
    using Clock = std::function<int64_t()>;  // seconds since 1970
    GameLog(Game& g, Keep keep, Clock clock = {});

    // From the window's view of the game.
    void chainStarted();
    void textsChanged();
    // The player asked for ﾋﾝﾄ or 解答 during the game in progress.
    void hintAsked();
    void solutionAsked();
    // The program ends: a game with clicks that has not ended is kept as unfinished.
    void leave();

    // The next game is practice, played on from `start` (a position of a reviewed game, with
    // the score it had there): kept in the history, marked so. Practice ends with the first
    // game that begins anywhere else, or with endPractice. The game in progress waits: it is
    // neither ended nor left by a practice.
    void beginPractice(const BoardCells& start, int32_t scoreSoFar);
    // The practice is over: `back` when the game that waited is on the board again and goes
    // on; otherwise another game has taken the board and the one that waited is left.
    void endPractice(bool back);

    // The date (YYYY-MM-DD) of the daily puzzle on screen, empty when the board is not one: a
    // game begun on it is kept as that date's daily game.
    using DailyDate = std::function<std::string()>;
    void setDailyDate(DailyDate dailyDate) { dailyDate_ = std::move(dailyDate); }
    // The new puzzle on screen, nothing when the board is not one: a game begun on it is kept as
    // a new puzzle's game of that grade (1 for 入門 to 4 for 上級) with its proved best.
    struct NewPuzzleMark {
        int grade = 0;
        int32_t target = 0;
    };
    using NewPuzzleOnScreen = std::function<std::optional<NewPuzzleMark>()>;
    void setNewPuzzle(NewPuzzleOnScreen newPuzzle) { newPuzzle_ = std::move(newPuzzle); }

    // The game in progress (no clicks: none), and the last one that ended (practice aside).
    std::optional<history::GameRecord> current() const;
    const std::optional<history::GameRecord>& lastEnded() const { return lastEnded_; }

private:
    struct Track {
        history::GameRecord record;
        std::vector<BoardCells> positions;  // before each click, and after the last
        int32_t scoreBefore = 0;            // CurScore when the last click began
        int32_t scoreAtStart = 0;           // a practice game begins with the score so far
        bool pointsOpen = false;            // the last click's chain may still add points
    };

    void begin(const BoardCells& start);
    void close(bool finished);

    Game& g_;
    Keep keep_;
    Clock clock_;
    DailyDate dailyDate_;
    NewPuzzleOnScreen newPuzzle_;
    std::optional<Track> track_;
    std::optional<Track> waiting_;  // the game in progress when a practice began
    std::optional<history::GameRecord> lastEnded_;
    bool practice_ = false;
    std::optional<BoardCells> practiceStart_;
    int32_t practiceScore_ = 0;
    // ﾋﾝﾄ or 解答 asked before the first click: they belong to the game begun on that board.
    std::optional<BoardCells> askedOn_;
    bool askedHint_ = false, askedSolution_ = false;
};

}  // namespace tessaron
