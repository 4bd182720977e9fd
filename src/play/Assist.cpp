// SPDX-License-Identifier: MIT
#include "play/Assist.h"

#include <algorithm>

#include "engine/Chain.h"
#include "game/CellPress.h"
#include "game/Commands.h"
#include "play/HintRule.h"

namespace tessaron {

namespace {

// The pieces of the best-score message; the windows translate each one.
constexpr const char* kBoardBest = translatable("Assist", "この盤面の最高点は %1 です。");
constexpr const char* kBoardAtLeast = translatable("Assist", "この盤面の最高点は %1 以上です。");
constexpr const char* kStartBest = translatable("Assist", "始めからの最高点は %1 です。");
constexpr const char* kStartAtLeast = translatable("Assist", "始めからの最高点は %1 以上です。");
constexpr const char* kNowBest = translatable("Assist", "今の局面からの最高点は %1 です");
constexpr const char* kNowAtLeast = translatable("Assist", "今の局面からの最高点は %1 以上です");
constexpr const char* kWithScore = translatable("Assist", "（今の得点と合わせて %1）");
constexpr const char* kWithScoreAtLeast = translatable("Assist", "（今の得点と合わせて %1 以上）");
constexpr const char* kSentenceEnd = translatable("Assist", "。");
constexpr const char* kProved = translatable("Assist", "（確定）");
constexpr const char* kSoFar = translatable("Assist", "（これまでに見つけた最高）");

std::string worded(const Wording& say, const char* piece, const std::string& score = {}) {
    std::string text = say ? say(piece) : piece;
    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, score);
    return text;
}

std::string provedOrSoFar(const Wording& say, const ScoreAnswer& a) {
    return worded(say, a.proved ? kProved : kSoFar);
}

std::vector<int> joined(std::vector<int> head, const std::vector<int>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

SolutionPlay::SolutionPlay(Game& g) : g_(g) { g_.noRecordEnd = this; }

SolutionPlay::~SolutionPlay() {
    if (playedIn_) release();
    if (g_.noRecordEnd == this) g_.noRecordEnd = nullptr;
}

void SolutionPlay::start(std::vector<int> moves) {
    restartDue_ = false;
    moves_ = std::move(moves);
    next_ = 0;
    quiet_ = pauseTicks;  // the first click needs no wait
    expected_ = g_.ShowBoard.cells;
    running_ = !moves_.empty();
    if (!running_) return;
    playedIn_ = true;
    g_.NoRecord = true;
}

void SolutionPlay::tick() {
    if (!running_) return;
    if (restartDue_) {
        if (++quiet_ >= 3 * pauseTicks) restart();
        return;
    }
    if (g_.PlayState != PlayPhase::Ready) {
        quiet_ = 0;
        return;
    }
    if (++quiet_ < pauseTicks) return;
    // A command that started the scores afresh has started a game of the player's own.
    if (!g_.NoRecord || !g_.inPlay() || next_ >= moves_.size() || g_.ShowBoard.cells != expected_) {
        stop();
        return;
    }
    const int cell = moves_[next_++];
    expected_ = ResolveClick(expected_, cell).cells;
    quiet_ = 0;
    if (click)
        click(cell);
    else
        CellPress(g_, cell);
    if (g_.PlayState != PlayPhase::Go) stop();
}

void SolutionPlay::stop() {
    if (restartDue_) restart();
    running_ = false;
}

void SolutionPlay::observe() {
    if (!playedIn_ || running_) return;
    // A command that started a game of its own has ended the no-record state already.
    if (!g_.NoRecord) {
        release();
        return;
    }
    if (g_.PlayState == PlayPhase::Ready && g_.CurScore == 0 && g_.ShowBoard.cells == g_.MissionBoard.cells)
        release();
}

void SolutionPlay::release() {
    g_.NoRecord = false;
    playedIn_ = false;
}

// The solution's game is over: no entry window, no best ten, no file write. Its score stays on
// show for a moment, then the puzzle restarts as after any finished game.
void SolutionPlay::GameEnd() {
    if (!running_) {  // stopped, and the player played the last chain
        restart();
        return;
    }
    restartDue_ = true;
    quiet_ = 0;
}

void SolutionPlay::restart() {
    restartDue_ = false;
    running_ = false;
    release();
    Replace(g_);
}

Assist::Assist(Game& g) : g_(g), solution_(g) {}

void Assist::boardChanged() {
    ++generation_;
    hintCell_ = -1;
    for (SolveKind k : asked_)
        if (k == SolveKind::BestScore) bestGivenUp_ = true;
    asked_.clear();
}

bool Assist::takeBestGivenUp() {
    const bool was = bestGivenUp_;
    bestGivenUp_ = false;
    return was;
}

void Assist::cancelAll() { asked_.clear(); }

std::optional<SolveKind> Assist::firstAsked() const {
    if (asked_.empty()) return std::nullopt;
    return asked_.front();
}

bool Assist::inPlay() const { return g_.inPlay(); }

bool Assist::playing() const { return inPlay() && g_.PlayState == PlayPhase::Ready && !solution_.running(); }

bool Assist::hintAvailable() const { return playing(); }
bool Assist::solutionAvailable() const { return playing(); }
bool Assist::bestAvailable() const { return playing() || g_.Mode == GameMode::Edit; }

std::optional<SolveJob> Assist::job(SolveKind kind, std::vector<BoardCells> boards, double seconds) {
    // Asked again before the answer came: it keeps its place.
    for (SolveKind k : asked_)
        if (k == kind) return std::nullopt;
    asked_.push_back(kind);
    if (kind != SolveKind::BestScore) hintCell_ = -1;
    // Each search builds on the best game known from its board, so asking again looks further.
    std::vector<std::vector<int>> known;
    for (const BoardCells& b : boards) {
        const KnownGame* k = known_.best(b);
        known.push_back(k ? k->moves : std::vector<int>{});
    }
    return SolveJob{kind, generation_, std::move(boards), seconds, std::move(known)};
}

std::optional<SolveJob> Assist::hintJob() {
    if (!hintAvailable()) return std::nullopt;
    return job(SolveKind::Hint, {g_.ShowBoard.cells}, kHintSeconds);
}

std::optional<SolveJob> Assist::bestJob() {
    if (!bestAvailable()) return std::nullopt;
    // In the editor the painted board is the puzzle; in play the start and now differ only
    // once a chain has been played.
    const bool same = g_.Mode == GameMode::Edit || g_.ShowBoard.cells == g_.MissionBoard.cells;
    std::vector<BoardCells> boards{g_.ShowBoard.cells};
    if (!same) boards.push_back(g_.MissionBoard.cells);
    return job(SolveKind::BestScore, std::move(boards), kBestSeconds);
}

std::optional<SolveJob> Assist::solutionJob() {
    if (!solutionAvailable()) return std::nullopt;
    return job(SolveKind::Solution, {g_.ShowBoard.cells}, kSolutionSeconds);
}

void Assist::observe() {
    if (!inPlay()) {
        line_.known = false;
        return;
    }
    if (g_.PlayState != PlayPhase::Ready) return;
    const BoardCells& now = g_.ShowBoard.cells;
    const BoardCells& start = g_.MissionBoard.cells;
    if (now == start) {
        line_ = {true, start, {}, {start}};
        return;
    }
    // A game followed from its first click on, even when the start was seen only as the board
    // the click was made on.
    if (!line_.known || line_.start != start) {
        if (g_.UndoBoard.cells != start) {
            line_.known = false;
            return;
        }
        line_ = {true, start, {}, {start}};
    }
    if (now == line_.boards.back()) return;
    for (size_t i = 0; i + 1 < line_.boards.size(); ++i)
        if (line_.boards[i] == now) {  // undone back to here
            line_.moves.resize(i);
            line_.boards.resize(i + 1);
            return;
        }
    // The click that led here; of two that leave the same board, the one that earns more.
    int click = -1;
    int32_t points = -1;
    for (int c = 0; c < kCellCount; ++c) {
        const ClickResult o = ResolveClick(line_.boards.back(), c);
        if (o.launched() && o.cells == now && o.points > points) {
            click = c;
            points = o.points;
        }
    }
    if (click < 0) {
        line_.known = false;
        return;
    }
    line_.moves.push_back(click);
    line_.boards.push_back(now);
    known_.offer(line_.start, line_.moves);
}

const KnownGame* Assist::learn(const solver::SolveResult& fromNow) {
    const BoardCells& now = g_.ShowBoard.cells;
    known_.offer(now, fromNow.moves);
    const KnownGame* best = known_.best(now);
    // The game so far and the best known from here make a game from the start.
    if (best && inPlay() && line_.known && line_.start == g_.MissionBoard.cells && line_.boards.back() == now)
        known_.offer(line_.start, joined(line_.moves, best->moves));
    return known_.best(now);
}

// A proved score stands; otherwise the best of the search, the games known, and the puzzle's
// recorded best (when no game can beat it, someone may have played it).
ScoreAnswer Assist::weigh(const solver::SolveResult& r, const BoardCells& cells, int32_t recorded) const {
    const KnownGame* k = known_.best(cells);
    const int32_t knownScore = k ? k->score : 0;
    if (r.exact && r.best >= knownScore) return {r.best, true};
    int32_t best = std::max(r.best, knownScore);
    if (!r.exact && recorded > best && recorded <= r.bound) best = recorded;
    return {best, false};
}

Assist::Outcome Assist::accept(const SolveAnswer& answer) {
    if (answer.generation != generation_ || answer.results.empty()) return Outcome::Stale;
    const auto at = std::find(asked_.begin(), asked_.end(), answer.kind);
    if (at == asked_.end()) return Outcome::Stale;  // given up
    asked_.erase(at);
    observe();
    const solver::SolveResult& now = answer.results.front();
    switch (answer.kind) {
        case SolveKind::Hint: {
            if (!hintAvailable()) return Outcome::Stale;
            learn(now);
            hintCell_ = HintClick(known_, g_.ShowBoard.cells);
            return Outcome::Hint;
        }
        case SolveKind::BestScore: {
            if (g_.Mode == GameMode::Edit) {
                known_.offer(g_.ShowBoard.cells, now.moves);
                best_ = {g_.Mode, {}, weigh(now, g_.ShowBoard.cells, 0), 0};
                best_.fromStart = best_.fromNow;
                return Outcome::Best;
            }
            learn(now);
            const solver::SolveResult& start = answer.results.size() > 1 ? answer.results[1] : now;
            if (answer.results.size() > 1) known_.offer(g_.MissionBoard.cells, start.moves);
            const int32_t recorded = g_.Mode == GameMode::Mission ? g_.MissionBoard.best : 0;
            best_ = {g_.Mode, weigh(start, g_.MissionBoard.cells, recorded),
                     weigh(now, g_.ShowBoard.cells, 0), g_.CurScore};
            if (answer.results.size() == 1 && best_.fromStart.best > best_.fromNow.best)
                best_.fromNow = best_.fromStart;
            return Outcome::Best;
        }
        case SolveKind::Solution: {
            if (!solutionAvailable()) return Outcome::Stale;
            const KnownGame* best = learn(now);
            solution_.start(best ? best->moves : now.moves);
            return Outcome::Solution;
        }
    }
    return Outcome::Stale;
}

std::string BestScoreMessage(GameMode mode, const ScoreAnswer& fromStart, const ScoreAnswer& fromNow,
                             int32_t scoreNow, const Wording& say) {
    if (mode == GameMode::Edit)
        return worded(say, fromNow.proved ? kBoardBest : kBoardAtLeast, screenScore(fromNow.best)) +
               provedOrSoFar(say, fromNow);
    std::string text =
        worded(say, fromStart.proved ? kStartBest : kStartAtLeast, screenScore(fromStart.best)) +
        provedOrSoFar(say, fromStart);
    text += "\n" + worded(say, fromNow.proved ? kNowBest : kNowAtLeast, screenScore(fromNow.best));
    if (scoreNow != 0)
        text += worded(say, fromNow.proved ? kWithScore : kWithScoreAtLeast,
                       screenScore(scoreNow + fromNow.best));
    text += worded(say, kSentenceEnd) + provedOrSoFar(say, fromNow);
    return text;
}

std::string Assist::bestMessage(const Wording& say) const {
    return BestScoreMessage(best_.mode, best_.fromStart, best_.fromNow, best_.scoreNow, say);
}

}  // namespace tessaron
