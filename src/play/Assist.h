// SPDX-License-Identifier: MIT
#pragma once
// The solver's help in the game: the hint, the best possible score and the solution, with the
// decisions the window only carries out. Searches run on a SolverWorker; this side builds their
// jobs, counts the board's generations and takes or drops their answers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Chain.h"
#include "game/Game.h"
#include "play/KnownGames.h"
#include "play/SolverWorker.h"

namespace tessaron {

// Gives a text of the game's own (Japanese) in the language the windows speak.
using Wording = std::function<std::string(const char*)>;

// How long each question of the window thinks, and on how many threads, in one place.
// Every search runs on one thread fewer than the machine has processors (the window keeps one
// to paint and answer), at least one: SolveStoppable here, the review window for its own. On
// one thread the beam goes first and the policy search starts from its best game; from two
// threads up they run side by side, so a 2-core machine (one search thread) looks less far in
// the same time than a 16-core one. Each asking builds on the best game known from its board
// (KnownGames), so asking again looks further on any machine, and no answer is ever below a
// game already seen.
//   ﾋﾝﾄ       kHintSeconds from the position: the player waits for it between two clicks.
//   最高点    kBestSeconds for each position asked (the start, and the position now).
//   解答      kSolutionSeconds from the position, then played out click by click.
//   振り返り  20 s for the whole game, shared out among its positions (history/Review.h).
inline constexpr double kHintSeconds = 1.0;
inline constexpr double kBestSeconds = 3.0;  // for each position asked about
inline constexpr double kSolutionSeconds = 3.0;

// Plays the best game found, click by click, through the window's own click path. A game that
// the solution has played in sets no record (Game::NoRecord): its score raises neither the high
// score nor the puzzle's best, and its end only restarts the puzzle. It lasts until that end,
// until a command starts the scores afresh, or until the board is back at the puzzle's start
// with no score.
class SolutionPlay final : public GameEnder {
public:
    explicit SolutionPlay(Game& g);  // installs itself as the game's no-record end
    ~SolutionPlay() override;

    SolutionPlay(const SolutionPlay&) = delete;
    SolutionPlay& operator=(const SolutionPlay&) = delete;

    // The click path; CellPress when nothing else is given.
    std::function<void(int cell)> click;
    // Ticks of quiet between one chain's end and the next click; the finished game's score
    // stays on show three times as long before the puzzle restarts.
    int pauseTicks = 3;

    // Clicks `moves` from the board as it is now.
    void start(std::vector<int> moves);
    // Called regularly: the next click once the last chain has played out and the board is the
    // one the solution expects. A board it does not expect stops it.
    void tick();
    // The player's click, key or command: no more clicks (a chain under way plays out). A
    // finished game waiting to restart restarts now.
    void stop();
    bool running() const { return running_; }
    // The game in progress has had clicks of the solution.
    bool playedIn() const { return playedIn_; }
    // After any change of the board or the texts: ends the no-record state once the game has
    // been replaced.
    void observe();

    // The end of a no-record game.
    void GameEnd() override;

private:
    void restart();
    void release();

    Game& g_;
    std::vector<int> moves_;
    size_t next_ = 0;
    BoardCells expected_{};
    int quiet_ = 0;
    bool running_ = false;
    bool restartDue_ = false;  // the solution's game is over and shows its score
    bool playedIn_ = false;
};

// What the best-score message says of one position: the best score, and whether it is proved.
// Unproved, it is the best game known: no less than any game played or found from there.
struct ScoreAnswer {
    int32_t best = 0;
    bool proved = false;
};

class Assist {
public:
    explicit Assist(Game& g);

    // Every change of the board makes a new generation; a hint mark goes with the old one, and so
    // do the questions still waiting for their answers.
    void boardChanged();
    uint64_t generation() const { return generation_; }
    // A best-score question was dropped by the last change of the board; reading it clears it.
    bool takeBestGivenUp();
    // The player gave up waiting: every question asked is dropped, and none is said to be.
    void cancelAll();

    bool hintAvailable() const;
    bool bestAvailable() const;
    bool solutionAvailable() const;

    // The jobs for the three entries; nothing when the entry is not available now, or when the
    // same question already waits for its answer on this board.
    std::optional<SolveJob> hintJob();
    std::optional<SolveJob> bestJob();
    std::optional<SolveJob> solutionJob();
    // Questions were asked and their answers have not come (nor has the board changed).
    bool thinking() const { return !asked_.empty(); }
    // The question whose answer is due first.
    std::optional<SolveKind> firstAsked() const;

    enum class Outcome { Stale, Hint, Best, Solution };
    // An answer from the worker: dropped when its generation is old; otherwise the hint mark is
    // set, the best-score message made, or the solution started. The answer and the games known
    // are weighed together: the hint and the solution follow the best known game, and the best
    // score is never less than one known.
    Outcome accept(const SolveAnswer& answer);

    // Follows the game on the board after a change: a click played out, an undo, a new game. The
    // player's own game is known from then on, as far as it goes and then played on greedily.
    void observe();
    const KnownGames& known() const { return known_; }
    // The clicks of the game in progress from the puzzle's start, when they are known.
    const std::vector<int>* line() const { return line_.known ? &line_.moves : nullptr; }

    int hintCell() const { return hintCell_; }  // -1: no mark
    // The best-score message of the last answer, worded by `say` (see BestScoreMessage).
    std::string bestMessage(const Wording& say = {}) const;
    // The scores that message gives, from the start and from now.
    const ScoreAnswer& bestFromStart() const { return best_.fromStart; }
    const ScoreAnswer& bestFromNow() const { return best_.fromNow; }
    SolutionPlay& solution() { return solution_; }

private:
    bool playing() const;
    bool inPlay() const;
    std::optional<SolveJob> job(SolveKind kind, std::vector<BoardCells> boards, double seconds);
    // The solver's game from the board now, learnt with what it means from the start; then the
    // best known from now.
    const KnownGame* learn(const solver::SolveResult& fromNow);
    ScoreAnswer weigh(const solver::SolveResult& r, const BoardCells& cells, int32_t recorded) const;

    Game& g_;
    uint64_t generation_ = 1;
    std::vector<SolveKind> asked_;  // in the order asked
    bool bestGivenUp_ = false;
    int hintCell_ = -1;
    struct BestReport {
        GameMode mode = GameMode::None;
        ScoreAnswer fromStart, fromNow;
        int32_t scoreNow = 0;
    } best_;
    struct Line {
        bool known = false;
        BoardCells start{};
        std::vector<int> moves;
        std::vector<BoardCells> boards;  // before each move, and the board now last
    } line_;
    KnownGames known_;
    SolutionPlay solution_;
};

// The best-score message: from the start, and from the position now (with the score so far).
// Each piece of it goes through `say`, which gives the piece in the language shown ("%1" stands
// for the score); without it the message is in Japanese.
// An unproved score is said to be the least the position allows.
std::string BestScoreMessage(GameMode mode, const ScoreAnswer& fromStart, const ScoreAnswer& fromNow,
                             int32_t scoreNow, const Wording& say = {});

}  // namespace tessaron
