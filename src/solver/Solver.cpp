// SPDX-License-Identifier: MIT
#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "solver/NestedSearch.h"
#include "solver/PolicySearch.h"
#include "solver/SolverBoard.h"
#include "solver/TranspositionTable.h"

namespace tessaron::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Every click removes a tile or moves one forward by at least a cell, and a tile has at most 7
// cells ahead of it, so no game has more than 63 x 8 clicks; the search also takes one level for
// each split of a board into its parts (at most 63).
constexpr int kMaxGame = 63 * 8;
constexpr int kMaxDepth = kMaxGame + 64;

// Boards with more tiles that can meet than this are too big to finish: the depth-first rounds
// there get a tenth of the time of the beam rounds instead of as much.
constexpr int kBigBoard = 24;
// Beyond this many the depth-first rounds get three hundredths: they only ever confirm the best.
constexpr int kHugeBoard = 40;
// A beam from the start is widened by four while the wider one takes at most this share of the
// time left; after that, beams start from boards on the way of the best game, at this many of
// them spread along it.
constexpr double kWidenShare = 6.0;
constexpr size_t kSweepCuts = 7;
// Paths tried for the bound on the longest chain (a tenth of a second at most).
constexpr double kBoundPaths = 4e6;
// The share of a time-limited solve on a big board that the beam takes before the policy search
// (within a second or two the beam's games are the better ones for longer).
constexpr double kBeamShare = 0.5;
constexpr double kShortBeamShare = 0.7;
// Once the beam has stopped widening, a time-limited solve with the policy search beside it
// walks back along the best game with a nested search of two levels instead of more beams; its
// greedy games click any tile that can still meet another this many times in a thousand, so
// that runs from one board find different games (without, a walk finds the same games again).
constexpr int kNestedNoise = 10;

struct Move {
    uint8_t cell;
    int16_t points;
    int16_t rank;  // lower is tried first
};

// A board of the beam, and how it was reached.
struct BeamNode {
    Board b;
    int32_t g;     // earned on the way
    int32_t eval;  // g and what the greedy game earns after it
    uint32_t parent;
    uint8_t move;
};
// A board of one greedy game, and what that game earned before it.
struct RolloutEntry {
    uint64_t key;
    int32_t value;
};

// A node of a generation as the game to it is kept: the node it came from and the click.
struct BeamLink {
    uint32_t parent : 24;  // a generation is never wider (see maxWidth)
    uint32_t move : 8;
};
static_assert(sizeof(BeamLink) == 4);
constexpr size_t kMaxWidth = (size_t{1} << 24) - 1;
BeamLink link(uint32_t parent, uint8_t move) {
    BeamLink l;
    l.parent = parent & 0xFFFFFF;
    l.move = move;
    return l;
}
// The candidates of one generation are cut back to the width whenever they reach this many
// times the width, so that a generation holds at most that many and one board's worth more.
constexpr size_t kCandidatesPerWidth = 4;
// What one unit of beam width takes: a generation and its candidates, and the links of a game of
// this many clicks (longer games are rare; their last generations are made narrower).
//
// On one thread a link is charged two words and a game 160 clicks, as the widths were first
// measured: a solve limited by states keeps its widths, so it repeats from build to build and
// the mission generator deals the same pack.
constexpr size_t kTypicalGame = 160;
constexpr size_t kLinkBytes = 8;
constexpr size_t kBeamBytesPerWidth = (kCandidatesPerWidth + 2) * sizeof(BeamNode) +
                                      4 * kCandidatesPerWidth * sizeof(uint32_t) + kTypicalGame * kLinkBytes;
// With several threads each keeps candidates of its own (about five per width in all, see
// Lane), and their best are gathered into one more list (two per width) before the cut. Links
// are charged what they take, and a game what games on dealt boards take (16 to 32 clicks, and
// some to spare): the width is what memory allows, and full boards reach it within seconds.
constexpr size_t kSharedTypicalGame = 48;
constexpr size_t kSharedBeamBytesPerWidth =
    8 * sizeof(BeamNode) + 28 * sizeof(uint32_t) + kSharedTypicalGame * sizeof(BeamLink);
// Boards of a generation a thread takes at a time.
constexpr size_t kChunk = 8;

// What one thread of a beam generation works with.
struct Lane {
    std::vector<uint8_t> rollout;       // the clicks of the greedy game played out last
    std::vector<RolloutEntry> visited;  // boards of one greedy game, and what it earned before each
    uint64_t own = 0;
    uint64_t* states = &own;  // where its boards are counted
    Analysis a, na;
    ChainMap map, parentMap;        // the chains of the board a greedy game is on, and of the node expanded
    std::array<BeamNode, 64> kids;  // the children of the node expanded
    std::array<uint64_t, 64> kidsChanged;  // and the cells their clicks changed
    unsigned ticks = 0;                    // children looked at, for the time checks
    std::vector<BeamNode> next;            // its candidates of the generation
    std::vector<uint32_t> slot;            // the same by board: 1 + index, 0 for none

    Lane() : rollout(kMaxGame + 1), visited(kMaxGame + 1) {}
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;
};

// Threads that wait for a task, run it each with its own number (the caller being number 0) and
// wait again; run() returns when every one has finished.
class Crew {
public:
    explicit Crew(unsigned size) {
        for (unsigned i = 1; i < size; ++i)
            threads_.emplace_back([this, i](std::stop_token st) { work(st, i); });
    }
    ~Crew() {
        for (auto& t : threads_) t.request_stop();
        wake_.notify_all();
    }

    void run(const std::function<void(unsigned)>& task) {
        {
            std::lock_guard lock(mutex_);
            task_ = &task;
            ++round_;
            busy_ = threads_.size();
            failure_ = nullptr;
        }
        wake_.notify_all();
        std::exception_ptr mine;
        try {
            task(0);
        } catch (...) {
            mine = std::current_exception();
        }
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        if (mine) std::rethrow_exception(mine);
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void work(std::stop_token st, unsigned index) {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!wake_.wait(lock, st, [&] { return round_ != seen; })) return;
            seen = round_;
            const std::function<void(unsigned)>* task = task_;
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*task)(index);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure && !failure_) failure_ = failure;
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any done_;
    const std::function<void(unsigned)>* task_ = nullptr;
    uint64_t round_ = 0;
    size_t busy_ = 0;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;  // last: they go before what they use
};

unsigned threadsFor(const SolveOptions& opt) {
    if (opt.maxStates) return 1;
    const unsigned n = opt.threads ? opt.threads : std::thread::hardware_concurrency();
    return std::clamp(n, 1u, 256u);
}

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The width of a beam that `fits` units of width of the work left, as the state-limited schedule
// asks for it. Less than nothing left means the limit falls within the next round: that round is
// as wide as memory allows and the limit ends it. (The pack was dealt with these widths: keep them.)
size_t widthFor(double fits, size_t maxWidth) {
    if (!(fits > -1.0)) return maxWidth;
    if (fits < 1.0) return 1;
    return fits >= static_cast<double>(maxWidth) ? maxWidth : static_cast<size_t>(fits);
}

Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class Searcher {
public:
    Searcher(const std::array<int16_t, 64>& cells, const SolveOptions& opt)
        : opt_(opt), root_(makeBoard(cells)), geo_(root_), table_(opt.tableBytes), stack_(kMaxDepth + 1),
          analyses_(kMaxDepth + 1), moves_(kMaxDepth + 1), threads_(threadsFor(opt)), start_(Clock::now()) {
        bestPath_.reserve(kMaxGame);
        for (unsigned i = 0; i < threads_; ++i) lanes_.push_back(std::make_unique<Lane>());
        lanes_[0]->states = &states_;
        // Clamped so that a huge limit cannot overflow the clock.
        deadline_ = start_ + toDuration(std::clamp(opt.seconds, 0.0, 1e7));
    }

    SolveResult run();
    SolveResult runGreedy();

private:
    Clock::time_point now() const { return opt_.clock ? start_ + toDuration(opt_.clock()) : Clock::now(); }
    bool outOfTime() const;
    // The same, looking at the clock only every few children.
    bool outOfTime(Lane& lane) const {
        if (opt_.maxStates && states_ >= opt_.maxStates) return true;
        return (++lane.ticks & 15) == 0 && outOfTime();
    }
    int32_t rollout(Lane& lane, Board b, Analysis& a, int& length);
    int32_t greedyClick(const Board& b, const Analysis& a, int& cell) const;
    int32_t rolloutValue(Lane& lane, Board b, uint64_t changed);
    // What the greedy game earns from the board of `hash`, when known. An entry holds the bits
    // of the hash its place does not tell and the points, so that threads read and write it whole.
    bool cachedRollout(uint64_t hash, int32_t& value) const {
        const uint64_t e = rolloutCache_[hash & rolloutMask_].load(std::memory_order_relaxed);
        if ((e & ~rolloutMask_) != (hash & ~rolloutMask_)) return false;
        value = static_cast<int32_t>(e & rolloutMask_);
        return true;
    }
    void rememberRollout(uint64_t hash, int32_t value) {
        if (value >= 0 && static_cast<uint64_t>(value) <= rolloutMask_)
            rolloutCache_[hash & rolloutMask_].store((hash & ~rolloutMask_) | static_cast<uint64_t>(value),
                                                     std::memory_order_relaxed);
    }
    void prefetchRollout(uint64_t key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&rolloutCache_[key & rolloutMask_]);
#else
        (void)key;
#endif
    }
    void playGreedy();
    void takeKnown();
    int32_t value(int depth, int32_t alpha);
    int32_t splitValue(int depth, int32_t alpha);
    int32_t movesValue(int depth, int32_t alpha, int32_t bound, int ttMove, int& bestMove);
    bool dfsRound(uint64_t stateBudget, Clock::time_point until);
    void reconstruct(Board b, int32_t v, std::vector<uint8_t>& out);
    class Beam;
    void beamRound(size_t width, const std::vector<uint8_t>& prefix, uint64_t seed);
    SolveResult result(bool exact) const;
    double beamShare(double seconds) const;
    void searchPolicies(double seconds);
    class Beside;
    void searchNested(Beside* beside);
    void adopt(Beside* beside);

    SolveOptions opt_;
    Board root_;
    Geometry geo_;
    TranspositionTable table_;
    std::vector<Board> stack_;
    std::vector<Analysis> analyses_;
    std::vector<std::array<Move, 64>> moves_;
    std::unique_ptr<std::atomic<uint64_t>[]> rolloutCache_;
    uint64_t rolloutMask_ = 0;
    size_t beamBytes_ = 0;  // what the beam's generations and links may take
    size_t bytesPerWidth_ = kBeamBytesPerWidth;
    size_t typicalGame_ = kTypicalGame;
    size_t linkBytes_ = kLinkBytes;
    unsigned threads_ = 1;
    std::vector<std::unique_ptr<Lane>> lanes_;  // the first is the solve's own thread's
    std::unique_ptr<Crew> crew_;                // the other threads, once a beam needs them
    std::mutex bestMutex_;                      // bestPath_ while a beam generation runs
    std::vector<uint8_t> bestPath_;
    std::atomic<int32_t> best_{-1};
    int32_t bound_ = INT32_MAX;
    uint64_t states_ = 0;
    uint64_t roundLimit_ = UINT64_MAX;  // a depth-first round stops when states_ passes it
    bool abort_ = false;
    bool unlimited_ = false;  // while a proven game is written out, nothing stops the search
    Clock::time_point start_, deadline_, roundEnd_;
};

bool Searcher::outOfTime() const {
    if (opt_.maxStates && states_ >= opt_.maxStates) return true;
    if (opt_.stop && opt_.stop->load(std::memory_order_relaxed)) return true;
    return now() >= deadline_;
}

// The greedy game from b (analysed in a) to its end: its points, its clicks in the lane.
int32_t Searcher::rollout(Lane& lane, Board b, Analysis& a, int& length) {
    length = 0;
    int32_t g = 0;
    while (!a.over() && length < kMaxGame) {
        int bestCell = -1;
        const int32_t bestPoints = greedyClick(b, a, bestCell);
        launch(b, bestCell);
        g += bestPoints;
        lane.rollout[static_cast<size_t>(length++)] = static_cast<uint8_t>(bestCell);
        ++*lane.states;
        analyse(b, geo_, a);
    }
    return g;
}

// The click the greedy game makes on b: the most points at once, the lowest cell among equals.
int32_t Searcher::greedyClick(const Board& b, const Analysis& a, int& cell) const {
    int32_t points = 0;
    cell = bestClick(b, geo_, points);
    if (cell < 0) cell = std::countr_zero(a.active);  // nothing earns: the lowest that can still meet
    return points;
}

// What the greedy game from b earns, without its clicks: `lane.map` holds the chains of the board
// b was before a launch that changed `changed`, and is used up. The greedy game is a function of
// the board, so what it earns from every board on the way is remembered: sibling boards of the
// beam soon run into the same greedy games.
int32_t Searcher::rolloutValue(Lane& lane, Board b, uint64_t changed) {
    Analysis& a = lane.a;
    ChainMap& map = lane.map;
    int n = 0;
    int32_t g = 0, tail = 0;
    // Its entry was asked for by the caller, well before.
    if (cachedRollout(b.hash, tail)) return tail;
    while (n < kMaxGame) {
        // A tile that cannot take part in a chain earns nothing, so when some click earns
        // points, the best of all tiles is the best of the active ones and the game goes on;
        // only a board without such a click needs the analysis. (Worked out before the look
        // at the memory, which takes a while to arrive.)
        map.update(b, geo_, changed);
        int32_t bestPoints = 0;
        int bestCell = map.best(b, bestPoints);
        if (n > 0 && cachedRollout(b.hash, tail)) break;
        if (bestCell < 0) {
            analyse(b, geo_, a);
            if (a.over()) break;
            bestCell = std::countr_zero(a.active);
        }
        lane.visited[static_cast<size_t>(n++)] = {b.hash, g};
        g += bestPoints;
        changed = launch(b, bestCell).changed;
        prefetchRollout(b.hash);
        ++*lane.states;
    }
    const int32_t total = g + tail;
    for (int i = 0; i < n; ++i) {
        const RolloutEntry& v = lane.visited[static_cast<size_t>(i)];
        rememberRollout(v.key, total - v.value);
    }
    return total;
}

void Searcher::playGreedy() {
    Analysis a;
    analyse(root_, geo_, a);
    int length = 0;
    Lane& lane = *lanes_[0];
    const int32_t g = rollout(lane, root_, a, length);
    if (g > best_) {
        best_ = g;
        bestPath_.assign(lane.rollout.begin(), lane.rollout.begin() + length);
    }
}

// The known game, when it beats the greedy one: the beam then walks back along it, the depth-first
// rounds have it to beat, and the policy search learns from it.
void Searcher::takeKnown() {
    if (opt_.known.empty()) return;
    Board b = root_;
    Analysis a;
    analyse(b, geo_, a);
    Lane& lane = *lanes_[0];
    std::vector<uint8_t> game;
    int32_t g = 0;
    for (int c : opt_.known) {
        if (a.over() || c < 0 || c >= 64 || !isTile(b.cells[static_cast<size_t>(c)])) break;
        g += launch(b, c).points;
        game.push_back(static_cast<uint8_t>(c));
        analyse(b, geo_, a);
    }
    // (Every click of a game moves a tile forward or removes one, so the whole stays within
    // kMaxGame clicks, as any game does.)
    int length = 0;
    g += rollout(lane, b, a, length);
    game.insert(game.end(), lane.rollout.begin(), lane.rollout.begin() + length);
    if (g > best_) {
        best_ = g;
        bestPath_ = std::move(game);
    }
}

// What the rest of the game from stack_[depth] earns with best play, when that is more than
// alpha; otherwise a number no greater than alpha that it does not exceed. (The board may lose
// its idle tiles on the way: they are worth nothing.)
int32_t Searcher::value(int depth, int32_t alpha) {
    ++states_;
    if (!unlimited_ && (states_ & 1023) == 0 && (outOfTime() || states_ >= roundLimit_ || now() >= roundEnd_))
        abort_ = true;
    if (abort_) return 0;

    Board& b = stack_[depth];
    Analysis& a = analyses_[depth];
    analyse(b, geo_, a);
    if (a.over()) return 0;
    dropIdle(b, a);

    int ttMove = -1;
    int32_t bound = INT32_MAX;
    if (const TableEntry* e = table_.probe(b.hash)) {
        if (e->upper <= alpha || e->exact) return e->upper;
        bound = e->upper;
        ttMove = e->move;
    }
    measure(b, geo_, a);
    if (a.bound <= alpha) return a.bound;
    refine(b, geo_, a);
    bound = std::min(bound, a.bound);
    if (bound <= alpha) return bound;
    if (depth + 1 >= kMaxDepth) {  // cannot happen (see kMaxDepth); never claim a value then
        abort_ = true;
        return 0;
    }

    const uint64_t before = states_;
    int bestMove = 0;
    const int32_t result =
        a.parts > 1 ? splitValue(depth, alpha) : movesValue(depth, alpha, bound, ttMove, bestMove);
    if (abort_) return 0;
    table_.store(b.hash, result, result > alpha, bestMove, states_ - before);
    return result;
}

// Parts are separate games: their values add up. Each part is asked only for what it must earn
// for the sum to beat alpha, counting the others at their bounds.
int32_t Searcher::splitValue(int depth, int32_t alpha) {
    const Analysis& a = analyses_[depth];
    int32_t earned = 0, rest = a.bound;
    for (int i = 0; i < a.parts; ++i) {
        rest -= a.partBound[i];
        stack_[depth + 1] = partBoard(stack_[depth], a.part[i]);
        const int32_t partAlpha = alpha - earned - rest;
        const int32_t r = value(depth + 1, partAlpha);
        if (abort_) return 0;
        if (r <= partAlpha) return earned + r + rest;  // the sum cannot beat alpha
        earned += r;
    }
    return earned;
}

int32_t Searcher::movesValue(int depth, int32_t alpha, int32_t bound, int ttMove, int& bestMove) {
    const Board& b = stack_[depth];
    const Analysis& a = analyses_[depth];
    auto& moves = moves_[depth];
    int n = 0;
    forEachBit(a.active, [&](int p) {
        Board t = b;
        const int32_t pts = launch(t, p).points;
        table_.prefetch(t.hash);
        Move& m = moves[n++];
        m.cell = static_cast<uint8_t>(p);
        m.points = static_cast<int16_t>(pts);
        // The remembered best first, then the biggest chains, then tiles that can hit.
        m.rank =
            static_cast<int16_t>(p == ttMove ? INT16_MIN : -pts * 2 - static_cast<int>((a.hitters >> p) & 1));
    });
    std::sort(moves.begin(), moves.begin() + n, [](const Move& x, const Move& y) { return x.rank < y.rank; });

    int32_t localBest = 0;  // every board is worth 0 at least
    bestMove = moves[0].cell;
    for (int i = 0; i < n; ++i) {
        const Move& m = moves[i];
        Board& child = stack_[depth + 1];
        child = b;
        launch(child, m.cell);
        const int32_t r = m.points + value(depth + 1, std::max(alpha, localBest) - m.points);
        if (abort_) return 0;
        if (r > localBest) {
            localBest = r;
            bestMove = m.cell;
        }
        if (localBest >= bound) break;
    }
    return localBest;
}

// Appends to `out` a whole game from b that earns v, which the search has proven best.
void Searcher::reconstruct(Board b, int32_t v, std::vector<uint8_t>& out) {
    Analysis a;
    for (;;) {
        analyse(b, geo_, a);
        if (a.over() || out.size() >= kMaxGame) return;
        dropIdle(b, a);
        measure(b, geo_, a);
        if (a.parts > 1) {
            const Analysis parts = a;
            for (int i = 0; i < parts.parts; ++i) {
                const Board pb = partBoard(b, parts.part[i]);
                stack_[0] = pb;
                const int32_t pv = value(0, -1);
                reconstruct(pb, pv, out);
            }
            return;
        }
        // A click whose chain and the best rest after it make up v. Nothing after a click can
        // earn more than v less its points, so a click that earns v itself always does.
        // Bigger chains are tried first, so that the game reads as a player would play it.
        std::array<Move, 64> moves;
        int n = 0;
        forEachBit(a.active, [&](int p) {
            Board c = b;
            const int32_t pts = launch(c, p).points;
            moves[n++] = {static_cast<uint8_t>(p), static_cast<int16_t>(pts), static_cast<int16_t>(-pts)};
        });
        std::stable_sort(moves.begin(), moves.begin() + n,
                         [](const Move& x, const Move& y) { return x.rank < y.rank; });
        int found = -1;
        int32_t foundPoints = 0;
        for (int i = 0; i < n && found < 0; ++i) {
            const Move& m = moves[i];
            if (m.points > v) continue;
            if (m.points < v) {
                stack_[0] = b;
                launch(stack_[0], m.cell);
                if (value(0, v - m.points - 1) < v - m.points) continue;
            }
            found = m.cell;
            foundPoints = m.points;
        }
        if (found < 0) return;  // cannot happen for a proven v
        launch(b, found);
        out.push_back(static_cast<uint8_t>(found));
        v -= foundPoints;
    }
}

// One depth-first round from the start with the best game so far to beat; true when it finished,
// which proves the best game best.
bool Searcher::dfsRound(uint64_t stateBudget, Clock::time_point until) {
    abort_ = false;
    roundLimit_ = stateBudget ? states_ + stateBudget : UINT64_MAX;
    roundEnd_ = until;
    stack_[0] = root_;
    const int32_t v = value(0, best_);
    if (abort_) return false;
    if (v > best_) {
        unlimited_ = true;
        std::vector<uint8_t> game;
        game.reserve(kMaxGame);
        reconstruct(root_, v, game);
        unlimited_ = false;
        // Under the lock: a policy search beside the beam may be reading the best game.
        std::lock_guard lock(bestMutex_);
        best_ = v;
        bestPath_ = std::move(game);
    }
    return true;
}

// One round of the beam: a generation of boards at a time from the board after a prefix of the
// best game, the games to them kept as links back, the candidates of each generation found by
// board in a table of slots so that a board reached again is judged once.
class Searcher::Beam {
public:
    Beam(Searcher& s, size_t width, const std::vector<uint8_t>& prefix, uint64_t seed)
        : s_(s), width_(width), prefix_(prefix), seed_(seed) {}

    // The first generation, and the room for the rest; false when the game is over there.
    bool start();
    // Generation `depth` + 1 from generation `depth`; false when the round is over.
    bool step(size_t depth);
    bool empty() const { return layer_.empty(); }

private:
    static bool better(const BeamNode& x, const BeamNode& y) {
        return x.eval != y.eval ? x.eval > y.eval : x.g > y.g;
    }
    uint32_t tagOf(uint64_t hash) const {
        return indexBits_ >= 32 ? 0 : static_cast<uint32_t>(hash >> (32 + indexBits_)) << indexBits_;
    }
    // The slot of the board of `hash` among `list`, or the empty slot where it would go.
    uint32_t& find(std::vector<uint32_t>& slot, const std::vector<BeamNode>& list, uint64_t hash) const;
    void place(uint32_t& at, uint64_t hash, size_t size) const {
        at = static_cast<uint32_t>(size) | tagOf(hash);
    }
    void cut(Lane& lane, size_t count) const;
    bool expand(Lane& lane, uint32_t i, size_t depth);
    // Judges a child the lane has not seen yet; what it earns with the greedy game after it.
    int32_t judge(Lane& lane, const BeamNode& node, const BeamNode& child, uint64_t changed, bool& mapped);
    void recordGame(const Lane& lane, size_t depth, uint32_t index, int move, int tail, int32_t total);
    // The candidates of a generation on this thread alone, or shared out among the crew and
    // gathered; nullptr when time ran out.
    std::vector<BeamNode>* alone(size_t depth, size_t count);
    std::vector<BeamNode>* together(size_t depth, size_t count);

    Searcher& s_;
    const size_t width_;
    const std::vector<uint8_t>& prefix_;
    const uint64_t seed_;
    int32_t spread_ = 0;
    size_t linkBudget_ = 0, links_ = 1;
    std::vector<std::vector<BeamLink>> history_;
    std::vector<BeamNode> layer_, next_;
    // Several threads share out a generation when it is wide enough to be worth it; each keeps
    // the best `keep_` of its candidates whenever it holds `room_` (its share of the width and
    // some to spare: the boards fall to the threads by chance), and their best are gathered.
    bool shared_ = false;
    size_t lanes_ = 1, keep_ = 0, room_ = 0;
    std::vector<uint32_t> merged_;  // gathered candidates by board, as a lane's slots
    // A slot holds 1 + the index of its candidate in the low bits and the top bits of the board's
    // hash above them, so that most probes need not look at the candidate itself.
    unsigned indexBits_ = 0;
    uint32_t indexMask_ = 0;
};

bool Searcher::Beam::start() {
    Board start = s_.root_;
    int32_t g0 = 0;
    for (uint8_t m : prefix_) g0 += launch(start, m).points;
    Lane& own = *s_.lanes_[0];
    analyse(start, s_.geo_, own.a);
    if (own.a.over()) return false;

    // The links may take what the generations leave of the beam's bytes.
    linkBudget_ = std::max<size_t>(
        width_ * 8,
        (s_.beamBytes_ - width_ * (s_.bytesPerWidth_ - s_.typicalGame_ * s_.linkBytes_)) / s_.linkBytes_);
    layer_.push_back({start, g0, 0, 0, 0});
    history_.push_back({link(0, 0)});
    spread_ = seed_ ? std::max(2, s_.best_ / 40) : 0;

    shared_ = s_.threads_ > 1 && width_ >= 4 * kChunk;
    if (shared_ && !s_.crew_) s_.crew_ = std::make_unique<Crew>(s_.threads_);
    lanes_ = shared_ ? s_.threads_ : 1;
    keep_ = shared_ ? std::min(width_, 2 * width_ / lanes_ + 64) : width_;
    room_ = shared_ ? keep_ + std::max<size_t>(3 * width_ / lanes_, 64) : width_ * kCandidatesPerWidth;
    size_t slots = 64;
    while (slots < 2 * (room_ + 64)) slots *= 2;
    for (size_t w = 0; w < lanes_; ++w) {
        Lane& lane = *s_.lanes_[w];
        lane.next.clear();
        // Threads ask for all their room at once: grown by doubling, lists could take twice it.
        lane.next.reserve(shared_ ? room_ + 64 : std::min<size_t>(room_ + 64, 1 << 16));
        lane.slot.assign(slots, 0);
    }
    if (shared_) {
        size_t n = 64;
        while (n < 2 * (lanes_ * keep_ + 64)) n *= 2;
        merged_.resize(n);
        next_.reserve(lanes_ * keep_ + 64);
    }
    indexBits_ = static_cast<unsigned>(std::bit_width(std::max(room_, lanes_ * keep_) + 2 * 64 + 1));
    indexMask_ = indexBits_ >= 32 ? ~uint32_t{0} : (uint32_t{1} << indexBits_) - 1;
    return true;
}

// The game to node `index` of generation `depth`, then `move`, then the greedy clicks.
void Searcher::Beam::recordGame(const Lane& lane, size_t depth, uint32_t index, int move, int tail,
                                int32_t total) {
    std::lock_guard lock(s_.bestMutex_);
    if (total <= s_.best_) return;
    s_.best_ = total;
    std::vector<uint8_t>& path = s_.bestPath_;
    const size_t base = prefix_.size();
    path.assign(base + depth + 1 + static_cast<size_t>(tail), 0);
    std::copy(prefix_.begin(), prefix_.end(), path.begin());
    path[base + depth] = static_cast<uint8_t>(move);
    std::copy(lane.rollout.begin(), lane.rollout.begin() + tail,
              path.begin() + static_cast<std::ptrdiff_t>(base + depth) + 1);
    for (size_t d = depth; d > 0; --d) {
        const BeamLink& l = history_[d][index];
        path[base + d - 1] = l.move;
        index = l.parent;
    }
}

uint32_t& Searcher::Beam::find(std::vector<uint32_t>& slot, const std::vector<BeamNode>& list,
                               uint64_t hash) const {
    const size_t mask = slot.size() - 1;
    const uint32_t tag = tagOf(hash);
    size_t k = hash & mask;
    while (slot[k] && ((slot[k] & ~indexMask_) != tag || list[(slot[k] & indexMask_) - 1].b.hash != hash))
        k = (k + 1) & mask;
    return slot[k];
}

// The best `count` candidates of a lane.
void Searcher::Beam::cut(Lane& lane, size_t count) const {
    std::vector<BeamNode>& list = lane.next;
    if (list.size() > count) {
        std::nth_element(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), list.end(), better);
        list.resize(count);
    }
    std::fill(lane.slot.begin(), lane.slot.end(), 0);
    for (size_t k = 0; k < list.size(); ++k)
        place(find(lane.slot, list, list[k].b.hash), list[k].b.hash, k + 1);
}

int32_t Searcher::Beam::judge(Lane& lane, const BeamNode& node, const BeamNode& child, uint64_t changed,
                              bool& mapped) {
    int32_t known = 0;
    if (s_.cachedRollout(child.b.hash, known)) return child.g + known;
    if (!mapped) {
        lane.parentMap.build(node.b, s_.geo_);
        mapped = true;
    }
    lane.map = lane.parentMap;
    return child.g + s_.rolloutValue(lane, child.b, changed);
}

// The children of node i of the layer into the lane's candidates; false when time is up.
bool Searcher::Beam::expand(Lane& lane, uint32_t i, size_t depth) {
    const BeamNode& node = layer_[i];
    analyse(node.b, s_.geo_, lane.na);
    // All the clicks first, so that the memory of their boards is on its way while each is judged.
    int kids = 0;
    forEachBit(lane.na.active, [&](int p) {
        BeamNode& c = lane.kids[static_cast<size_t>(kids)];
        c = {node.b, node.g, 0, i, static_cast<uint8_t>(p)};
        const ChainOutcome played = launch(c.b, p);
        c.g += played.points;
        lane.kidsChanged[static_cast<size_t>(kids++)] = played.changed;
        s_.prefetchRollout(c.b.hash);
#if defined(__GNUC__)
        __builtin_prefetch(&lane.slot[c.b.hash & (lane.slot.size() - 1)]);
#endif
    });
    bool mapped = false;
    for (int kid = 0; kid < kids; ++kid) {
        if (s_.outOfTime(lane)) return false;
        ++*lane.states;
        const BeamNode& c = lane.kids[static_cast<size_t>(kid)];
        uint32_t& at = find(lane.slot, lane.next, c.b.hash);
        int32_t total;
        if (at) {
            BeamNode& seen = lane.next[(at & indexMask_) - 1];
            if (seen.g >= c.g) continue;
            total = seen.eval - seen.g + c.g;  // the same board, reached with more points
            seen.eval = total;
            seen.g = c.g;
            seen.parent = i;
            seen.move = c.move;
        } else {
            total = judge(lane, node, c, lane.kidsChanged[static_cast<size_t>(kid)], mapped);
            lane.next.push_back(c);
            lane.next.back().eval =
                spread_
                    ? total + static_cast<int32_t>(mix(c.b.hash ^ seed_) % static_cast<uint64_t>(spread_ + 1))
                    : total;
            place(at, c.b.hash, lane.next.size());
        }
        if (total > s_.best_) {
            // Played again for its clicks (and to make sure of its points).
            analyse(c.b, s_.geo_, lane.a);
            int tail = 0;
            const int32_t sure = c.g + s_.rollout(lane, c.b, lane.a, tail);
            if (sure > s_.best_ && prefix_.size() + depth + 1 + static_cast<size_t>(tail) <= kMaxGame)
                recordGame(lane, depth, i, c.move, tail, sure);
        }
    }
    return true;
}

std::vector<BeamNode>* Searcher::Beam::alone(size_t depth, size_t count) {
    Lane& own = *s_.lanes_[0];
    own.next.clear();
    std::fill(own.slot.begin(), own.slot.end(), 0);
    for (uint32_t i = 0; i < layer_.size(); ++i) {
        if (!expand(own, i, depth)) return nullptr;
        if (own.next.size() >= room_) cut(own, keep_);
    }
    cut(own, count);
    return &own.next;
}

std::vector<BeamNode>* Searcher::Beam::together(size_t depth, size_t count) {
    std::atomic<size_t> cursor{0};
    std::atomic<bool> stopped{false};
    s_.crew_->run([&](unsigned w) {
        Lane& lane = *s_.lanes_[w];
        lane.next.clear();
        std::fill(lane.slot.begin(), lane.slot.end(), 0);
        for (;;) {
            const size_t from = cursor.fetch_add(kChunk, std::memory_order_relaxed);
            if (from >= layer_.size() || stopped.load(std::memory_order_relaxed)) break;
            const size_t to = std::min(layer_.size(), from + kChunk);
            for (size_t i = from; i < to; ++i) {
                if (!expand(lane, static_cast<uint32_t>(i), depth)) {
                    stopped = true;
                    return;
                }
                if (lane.next.size() >= room_) cut(lane, keep_);
            }
        }
        if (lane.next.size() > keep_) cut(lane, keep_);
    });
    for (size_t w = 1; w < lanes_; ++w) {
        s_.states_ += s_.lanes_[w]->own;
        s_.lanes_[w]->own = 0;
    }
    if (stopped) return nullptr;
    // A board that several threads reached keeps the way that earned most.
    next_.clear();
    std::fill(merged_.begin(), merged_.end(), 0);
    for (size_t w = 0; w < lanes_; ++w) {
        for (const BeamNode& c : s_.lanes_[w]->next) {
            uint32_t& at = find(merged_, next_, c.b.hash);
            if (!at) {
                next_.push_back(c);
                place(at, c.b.hash, next_.size());
            } else if (c.g > next_[(at & indexMask_) - 1].g) {
                next_[(at & indexMask_) - 1] = c;
            }
        }
    }
    if (next_.size() > count) {
        std::nth_element(next_.begin(), next_.begin() + static_cast<std::ptrdiff_t>(count), next_.end(),
                         better);
        next_.resize(count);
    }
    return &next_;
}

bool Searcher::Beam::step(size_t depth) {
    const size_t count = std::min(width_, linkBudget_ - links_);
    std::vector<BeamNode>* chosen = shared_ ? together(depth, count) : alone(depth, count);
    if (!chosen || chosen->empty()) return false;
    links_ += chosen->size();
    std::vector<BeamLink> step(chosen->size());
    for (size_t k = 0; k < chosen->size(); ++k) step[k] = link((*chosen)[k].parent, (*chosen)[k].move);
    history_.push_back(std::move(step));
    // A copy of a gathered list takes one width's worth, the list itself room for two.
    if (shared_)
        layer_.assign(chosen->begin(), chosen->end());
    else
        layer_.swap(*chosen);
    return true;
}

// A beam of `width` boards per generation of clicks from the board after `prefix`, each judged
// by what it has earned plus what the greedy game earns from it; every greedy game that beats the
// best becomes the best. A `seed` other than 0 adds to each judgement a small amount drawn from
// the board and the seed, so that rounds of one width look at different games.
void Searcher::beamRound(size_t width, const std::vector<uint8_t>& prefix, uint64_t seed) {
    Beam beam(*this, width, prefix, seed);
    if (!beam.start()) return;
    for (size_t depth = 0; !beam.empty() && prefix.size() + depth < kMaxGame; ++depth)
        if (!beam.step(depth)) return;
}

// A policy search on threads of its own while the beam runs: the two find their best games on
// different boards, so a time-limited solve with threads to share runs both for all its time.
// The policy search learns from the beam's best whenever it starts afresh; the beam takes the
// policy search's best between its rounds.
class Searcher::Beside {
public:
    Beside(Searcher& s, unsigned threads) : s_(s), deadline_(s.deadline_), stopAll_(s.opt_.stop) {
        {
            std::lock_guard lock(s.bestMutex_);
            start_ = s.bestPath_;
            startPoints_ = s.best_.load();
        }
        po_.threads = threads;
        // Two levels, whatever the time: a run of three takes twenty seconds or more, and in all
        // that time its threads would not learn from the beam's best at their fresh starts.
        po_.level = 2;
        po_.iterations = 100;
        po_.seed = 1;
        po_.known = [this](int32_t& points, std::vector<uint8_t>& clicks) {
            std::lock_guard lock(s_.bestMutex_);
            points = s_.best_.load();
            clicks = s_.bestPath_;
            return true;
        };
        thread_ = std::jthread([this] {
            const uint64_t n = policySearch(
                s_.root_, s_.geo_, start_, startPoints_, po_,
                [this] {
                    return stop_.load(std::memory_order_relaxed) ||
                           (stopAll_ && stopAll_->load(std::memory_order_relaxed)) || s_.now() >= deadline_;
                },
                [this](int32_t points, const std::vector<uint8_t>& clicks) {
                    std::lock_guard lock(mutex_);
                    if (points <= best_) return;
                    best_ = points;
                    clicks_ = clicks;
                });
            states_.store(n);
        });
    }
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() { finish(); }

    // Ends the search and waits for its threads; the boards it looked at.
    uint64_t finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return states_.exchange(0);
    }
    // Its best game, when it beats `than`.
    bool better(int32_t than, int32_t& points, std::vector<uint8_t>& clicks) {
        std::lock_guard lock(mutex_);
        if (best_ <= than) return false;
        points = best_;
        clicks = clicks_;
        return true;
    }

private:
    Searcher& s_;
    const Clock::time_point deadline_;
    const std::atomic<bool>* stopAll_;
    std::vector<uint8_t> start_;
    int32_t startPoints_ = -1;
    PolicySearchOptions po_;
    std::mutex mutex_;
    int32_t best_ = -1;
    std::vector<uint8_t> clicks_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> states_{0};
    std::jthread thread_;  // last: it goes before what it uses
};

// The best game of the policy search beside the beam, when it beats the beam's.
void Searcher::adopt(Beside* beside) {
    if (!beside) return;
    int32_t points = 0;
    std::vector<uint8_t> clicks;
    if (!beside->better(best_.load(), points, clicks)) return;
    std::lock_guard lock(bestMutex_);
    best_ = points;
    bestPath_ = std::move(clicks);
}

SolveResult Searcher::result(bool exact) const {
    SolveResult r;
    r.best = std::max(best_.load(), 0);
    r.moves.assign(bestPath_.begin(), bestPath_.end());
    r.exact = exact;
    r.bound = exact ? r.best : bound_;
    r.states = states_;
    r.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return r;
}

SolveResult Searcher::runGreedy() {
    playGreedy();
    return result(false);
}

SolveResult Searcher::run() {
    playGreedy();
    takeKnown();
    Analysis a;
    analyse(root_, geo_, a);
    if (a.over()) return result(true);
    // The bound to report, should the search not finish: about a hundredth of the time.
    const double pathsPerSecond = 4e5;
    bound_ = provenBound(root_, geo_,
                         static_cast<uint64_t>(std::clamp(opt_.seconds * pathsPerSecond, 1e4, kBoundPaths)));
    const bool big = bitCount(a.active) > kBigBoard;
    const bool huge = bitCount(a.active) > kHugeBoard;

    // A quarter of the beam's bytes remembers greedy games.
    // (An entry takes 8 bytes; one thread sets 16 aside, for the reason of kBeamBytesPerWidth.)
    size_t entries = 1;
    while (entries * 2 * sizeof(RolloutEntry) <= opt_.beamBytes / 4) entries *= 2;
    rolloutCache_ = std::make_unique<std::atomic<uint64_t>[]>(entries);
    for (size_t i = 0; i < entries; ++i) rolloutCache_[i].store(0, std::memory_order_relaxed);
    rolloutMask_ = entries - 1;
    size_t cacheBytes = entries * sizeof(RolloutEntry);
    if (threads_ > 1) {
        cacheBytes = entries * sizeof(uint64_t);
        bytesPerWidth_ = kSharedBeamBytesPerWidth;
        typicalGame_ = kSharedTypicalGame;
        linkBytes_ = sizeof(BeamLink);
    }
    beamBytes_ = std::max(opt_.beamBytes, cacheBytes) - cacheBytes;
    const size_t maxWidth = std::clamp<size_t>(beamBytes_ / bytesPerWidth_, 1, kMaxWidth);

    // Work is measured in states alone when states are limited, so that such a solve repeats
    // exactly; otherwise in seconds.
    const bool byStates = opt_.maxStates != 0;
    const auto spent = [&] {
        return byStates ? static_cast<double>(states_)
                        : std::chrono::duration<double>(now() - start_).count();
    };
    // On big boards a solve limited by time gives the beam a share of it and the policy search
    // the rest, starting from the beam's best game.
    const double fullLimit =
        byStates ? static_cast<double>(opt_.maxStates) : std::clamp(opt_.seconds, 0.0, 1e7);
    // With threads to share, the policy search runs beside the beam on half of them instead.
    const bool together = !byStates && big && threads_ >= 2;
    const double share = byStates || !big || together ? 1.0 : beamShare(fullLimit);
    const double limit = fullLimit * share;
    if (share < 1.0) deadline_ = start_ + toDuration(limit);
    std::unique_ptr<Beside> beside;
    if (together) {
        const unsigned policyThreads = threads_ / 2;
        threads_ -= policyThreads;
        beside = std::make_unique<Beside>(*this, policyThreads);
    }

    // Depth-first rounds and beam rounds take turns, the depth-first ones allowed about as long as
    // the beam took (a tenth of that on big boards, three hundredths on huge ones): small boards finish in
    // the first round, big ones get ever wider beams (four times as wide each round: fewer restarts beat
    // finer steps), the last as wide as the time left allows. A beam as wide as memory allows, or one that
    // cannot widen in the time left, is followed by beams that look elsewhere: from boards on the
    // way of the best game (its first clicks kept, the rest played anew), and from the start with
    // the judgements shaken by a seed of the round; in a solve limited by time with the policy
    // search beside, by the nested search instead (see kNestedNoise).
    double slice = 0.05;
    uint64_t stateSlice = 50000;
    size_t width = 1;
    double perWidth = 0;  // work of a beam from the start, per unit of width
    std::vector<uint8_t> prefix;
    uint64_t seed = 0, tries = 0;
    // Beams from boards on the way of the best game, once the beams from the start have stopped
    // widening (time-limited solves): their work per unit of width and click left to play, the
    // best they set out to beat, and how far along the ways they have come.
    double perStep = 0;
    int32_t sweepBest = -1;
    size_t sweep = 0;
    uint64_t shakes = 0;
    bool widened = false;
    for (;;) {
        adopt(beside.get());
        if (dfsRound(byStates ? stateSlice : 0, byStates ? deadline_ : now() + toDuration(slice)))
            return result(true);
        if (outOfTime()) break;
        const Clock::time_point beamStart = now();
        const uint64_t beamStates = states_;
        const double before = spent();
        const size_t gameBefore = bestPath_.size();
        if (opt_.onRound) opt_.onRound(std::vector<int>(prefix.begin(), prefix.end()), seed, width);
        beamRound(width, prefix, seed);
        if (outOfTime()) break;
        if (prefix.empty() && seed == 0) perWidth = (spent() - before) / static_cast<double>(width);
        if (!prefix.empty() && gameBefore > prefix.size())
            perStep = (spent() - before) / static_cast<double>(width * (gameBefore - prefix.size()));
        const double beamTime = std::chrono::duration<double>(now() - beamStart).count();
        slice = std::max(slice * 2, beamTime) * (huge ? 0.03 : big ? 0.1 : 1.0);
        stateSlice = std::max(stateSlice * 2, states_ - beamStates) / (big ? 10 : 1);

        const double left = limit - spent() - (byStates ? static_cast<double>(stateSlice) : slice);
        const double fits = perWidth > 0 ? left / perWidth : static_cast<double>(maxWidth);
        const size_t wider = std::min(width * 4, maxWidth);
        prefix.clear();
        seed = 0;
        // Widening by four while such a round takes little of what is left, then as wide as fits.
        if (!widened && wider > width && static_cast<double>(wider) * kWidenShare <= fits) {
            width = wider;
        } else if (!widened && width < maxWidth && fits * 0.7 > static_cast<double>(width) * 1.5) {
            width = std::min(maxWidth, static_cast<size_t>(fits * 0.7));
            widened = !byStates;
        } else if (byStates) {
            // Elsewhere, at the width that fits (a beam from later in the game costs less).
            ++tries;
            width = widthFor(fits, maxWidth);
            if (tries % 2 == 1 && bestPath_.size() > 2) {
                static constexpr int kEighths[] = {4, 2, 6, 1, 3, 5, 7};
                const size_t cut = bestPath_.size() * static_cast<size_t>(kEighths[(tries / 2) % 7]) / 8;
                prefix.assign(bestPath_.begin(), bestPath_.begin() + static_cast<std::ptrdiff_t>(cut));
                width = widthFor(fits * 8.0 / static_cast<double>(8 - kEighths[(tries / 2) % 7]), maxWidth);
            } else {
                seed = mix(tries);
            }
        } else {
            // Beams from boards of the best game, late ones first (they cost least, and the greedy
            // end of the best game is where its play is weakest), each as wide as memory and the
            // time left allow; a better game starts the walk again along its own way. A walk that
            // found nothing is walked again with the judgements shaken, from the start last.
            widened = true;
            if (beside) {
                searchNested(beside.get());
                break;
            }
            const size_t game = bestPath_.size();
            if (best_.load() > sweepBest) {
                sweepBest = best_.load();
                sweep = 0;
            }
            const size_t cuts = std::min<size_t>(kSweepCuts, game > 1 ? game - 1 : 1);
            const size_t k = sweep % (cuts + 1);
            const size_t cut = k < cuts ? game * (cuts - k) / (cuts + 1) : 0;
            if (k == cuts || sweep >= cuts + 1) seed = mix(++shakes);
            ++sweep;
            prefix.assign(bestPath_.begin(), bestPath_.begin() + static_cast<std::ptrdiff_t>(cut));
            const double rate =
                perStep > 0 ? perStep : perWidth / static_cast<double>(std::max<size_t>(game, 1));
            const double cost = rate * static_cast<double>(game - cut);
            const double fitting = cost > 0 ? std::clamp(left / cost, 1.0, static_cast<double>(maxWidth))
                                            : static_cast<double>(maxWidth);
            width = static_cast<size_t>(fitting);
        }
    }
    if (beside) {
        states_ += beside->finish();
        adopt(beside.get());
    }
    if (share < 1.0) {
        deadline_ = start_ + toDuration(fullLimit);
        if (!outOfTime()) searchPolicies(fullLimit);
    }
    return result(false);
}

// The beam's share of a time-limited solve on a big board: the beam finds good games soonest, the
// policy search goes on finding better ones where the beam has stopped widening.
double Searcher::beamShare(double seconds) const { return seconds < 2.0 ? kShortBeamShare : kBeamShare; }

void Searcher::searchPolicies(double seconds) {
    PolicySearchOptions po;
    po.threads = threads_;
    // A run of two levels takes about a fifth of a second on one thread, of three about twenty.
    po.level = seconds >= 20 ? 3 : 2;
    po.iterations = 100;
    po.seed = 1;
    const std::atomic<bool>* stop = opt_.stop;
    const Clock::time_point deadline = deadline_;
    const auto stopped = [&] {
        if (stop && stop->load(std::memory_order_relaxed)) return true;
        return now() >= deadline;
    };
    const std::vector<uint8_t> start = bestPath_;
    states_ += policySearch(root_, geo_, start, best_.load(), po, stopped,
                            [&](int32_t points, const std::vector<uint8_t>& clicks) {
                                std::lock_guard lock(bestMutex_);
                                if (points <= best_) return;
                                best_ = points;
                                bestPath_ = clicks;
                            });
}

// The nested search on the beam's threads for the rest of the time, from the best game known
// (the policy search's too, taken whenever a run starts).
void Searcher::searchNested(Beside* beside) {
    NestedSearchOptions no;
    no.threads = threads_;
    no.level = 2;
    no.noise = kNestedNoise;
    no.memory = rolloutCache_.get();
    no.memoryMask = rolloutMask_;
    no.known = [this, beside](int32_t& points, std::vector<uint8_t>& clicks) {
        adopt(beside);
        std::lock_guard lock(bestMutex_);
        points = best_.load();
        clicks = bestPath_;
        return true;
    };
    const std::atomic<bool>* stop = opt_.stop;
    const Clock::time_point deadline = deadline_;
    const auto stopped = [&] {
        if (stop && stop->load(std::memory_order_relaxed)) return true;
        return now() >= deadline;
    };
    std::vector<uint8_t> start;
    int32_t points = 0;
    {
        std::lock_guard lock(bestMutex_);
        start = bestPath_;
        points = best_.load();
    }
    const uint64_t n = nestedSearch(root_, geo_, start, points, no, stopped,
                                    [&](int32_t p, const std::vector<uint8_t>& clicks) {
                                        std::lock_guard lock(bestMutex_);
                                        if (p <= best_) return;
                                        best_ = p;
                                        bestPath_ = clicks;
                                    });
    states_ += n;
}

}  // namespace

SolveResult solve(const std::array<int16_t, 64>& cells, const SolveOptions& options) {
    auto s = std::make_unique<Searcher>(cells, options);
    return s->run();
}

SolveResult greedy(const std::array<int16_t, 64>& cells) {
    SolveOptions o;
    o.tableBytes = 0;
    auto s = std::make_unique<Searcher>(cells, o);
    return s->runGreedy();
}

int32_t upperBound(const std::array<int16_t, 64>& cells) {
    const Board b = makeBoard(cells);
    const Geometry geo(b);
    return provenBound(b, geo, static_cast<uint64_t>(kBoundPaths));
}

}  // namespace tessaron::solver
