// SPDX-License-Identifier: MIT
#pragma once
// A practice game: played on from a position of a reviewed game, it sets no record, enters no
// best ten and makes no daily result (Game::NoRecord). The reviewed game waits meanwhile: the
// end of the practice shows its score and puts the reviewed game back on the board as it was.
// A command that puts a game of its own on the board ends the practice there instead.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Chain.h"
#include "game/Game.h"

namespace tessaron {

// What the end of a practice game says.
struct PracticeResult {
    int32_t score = 0;  // the practice game's total, with the reviewed game's points up to its position
    int32_t reviewedScore = 0;
};

class PracticePlay final : public GameEnder {
public:
    // Installs itself as the game's no-record end, in front of the one installed before.
    explicit PracticePlay(Game& g);
    ~PracticePlay() override;  // the game in progress sets records again
    PracticePlay(const PracticePlay&) = delete;
    PracticePlay& operator=(const PracticePlay&) = delete;

    // The practice game is over: called with its result while its last board is still shown,
    // before the reviewed game comes back.
    std::function<void(const PracticeResult&)> finished;
    // The practice is over, either way: `back` when the reviewed game came back, false when a
    // command put a game of its own on the board.
    std::function<void(bool back)> ended;

    // Puts `position` on the board with the score the game had there, ready for a click. The
    // game on the board is kept to come back to (a practice begun in a practice keeps the
    // first one's).
    void begin(const BoardCells& position, int32_t scoreSoFar, int32_t reviewedScore);
    bool active() const { return active_; }
    // After any change of the board or the texts: ends the practice once a command has put a
    // game of its own on the board.
    void observe();

    // The end of a no-record game: a practice's, or else the end installed before this.
    void GameEnd() override;

private:
    // The reviewed game as it was when the practice began.
    struct Kept {
        MissionRecord show, work, undo;
        std::array<int, kCellCount> pictures{};
        int32_t score = 0, high = 0;
        std::string scoreText, highText;
        bool noRecord = false;
        bool undoMenu = false, undoPreviousMenu = false;
    };
    void release(bool back);

    Game& g_;
    GameEnder* before_ = nullptr;
    bool active_ = false;
    Kept kept_;
    BoardCells puzzle_{};
    BoardCells position_{};
    GameMode mode_ = GameMode::None;
    int32_t scoreSoFar_ = 0;
    int32_t reviewedScore_ = 0;
};

}  // namespace tessaron
