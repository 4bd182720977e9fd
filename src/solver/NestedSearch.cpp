// SPDX-License-Identifier: MIT
// The nested Monte-Carlo search: its threads walk back along the best game they share, each
// from its own board of it, judging every click by the greedy games (or searches) after it.
#include "solver/NestedSearch.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <thread>

#include "solver/BestGame.h"
#include "solver/GreedyMemory.h"

namespace tessaron::solver {

namespace {

// No game has more clicks (see the depth-first search's kMaxGame).
constexpr size_t kMaxClicks = 63 * 8;
// Levels a run may nest, whatever asked.
constexpr int kMaxLevel = 4;
// The boards of the best game runs start from: after this many eighths of its clicks, late ones
// first (they cost least, and the greedy end of a game is where its play is weakest).
constexpr int kCuts = 8;

// A game from one board: its points and clicks.
struct Line {
    int32_t points = -1;
    std::vector<uint8_t> clicks;
};

struct Shared {
    BestGame best;
    // Under the best game's lock: the best game the runs walk back along (by its points), and
    // the runs along it so far.
    int32_t walked = -1;
    uint64_t runs = 0;
    const FoundGame* found = nullptr;
};

class Worker {
public:
    Worker(const Board& root, const Geometry& geo, const NestedSearchOptions& opt, Shared& shared,
           const std::function<bool()>& stopped, uint64_t seed)
        : root_(root), geo_(geo), opt_(opt), memory_{opt.memory, opt.memoryMask}, shared_(shared),
          stopped_(stopped), rng_(seed), lines_(static_cast<size_t>(kMaxLevel) + 1),
          maps_(static_cast<size_t>(kMaxLevel) + 1), visited_(kMaxClicks + 1) {
        path_.reserve(kMaxClicks);
        earned_.reserve(kMaxClicks);
        for (Line& l : lines_) l.clicks.reserve(kMaxClicks);
    }

    void run() {
        std::vector<uint8_t> clicks;
        Line line;
        line.clicks.reserve(kMaxClicks);
        while (!stop()) {
            if (opt_.known) {
                int32_t known = -1;
                if (opt_.known(known, clicks) && known > shared_.best.points() && whole(clicks, known))
                    shared_.best.offer(known, clicks);
            }
            // The runs of all threads walk back along the best game together, each from its own
            // board, late ones first; a better game starts the walk again along its own way. A
            // walk that found nothing is walked again a level deeper (at the same level it finds
            // the same games, or with noise much the same).
            int32_t points = 0;
            uint64_t run = 0;
            shared_.best.locked([&](int32_t best, const std::vector<uint8_t>& game) {
                clicks = game;
                points = best;
                if (points != shared_.walked) {
                    shared_.walked = points;
                    shared_.runs = 0;
                }
                run = shared_.runs++;
            });
            const int k = static_cast<int>(run % kCuts);
            const int level =
                std::min(std::clamp(opt_.level, 1, kMaxLevel) + static_cast<int>(run / kCuts), kMaxLevel);
            const size_t cut = clicks.size() * static_cast<size_t>(kCuts - 1 - k) / kCuts;
            Board b = root_;
            path_.clear();
            earned_.clear();
            for (size_t i = 0; i < cut; ++i) push(clicks[i], launch(b, clicks[i]).points);
            line.clicks.assign(clicks.begin() + static_cast<std::ptrdiff_t>(cut), clicks.end());
            line.points = points - pathPoints(cut);
            nested(level, b, line);
        }
    }

    uint64_t states = 0;

private:
    bool stop() {
        if (!stopped && stopped_()) stopped = true;
        return stopped;
    }

    // The greedy game from `b`, which a launch that changed `changed` made of the board `map`
    // holds the chains of (`map` is used up): its points, and its clicks in `clicks` when asked
    // for (then played out whole: the memory knows points, not clicks). Every board on the way is
    // remembered with what the game earns from it.
    int32_t greedy(Board b, ChainMap& map, uint64_t changed, std::vector<uint8_t>* clicks) {
        int n = 0;
        int32_t g = 0, tail = 0;
        if (!clicks && memory_.recall(b.hash, tail)) return tail;
        while (static_cast<size_t>(n) < kMaxClicks) {
            map.update(b, geo_, changed);
            int32_t points = 0;
            int cell = map.best(b, points);
            if (!clicks && n > 0 && memory_.recall(b.hash, tail)) break;
            if (cell < 0) {
                analyse(b, geo_, a_);
                if (a_.over()) break;
                cell = std::countr_zero(a_.active);
            }
            visited_[static_cast<size_t>(n++)] = {b.hash, g};
            if (clicks) clicks->push_back(static_cast<uint8_t>(cell));
            g += points;
            changed = launch(b, cell).changed;
            ++states;
        }
        const int32_t total = g + tail;
        for (int i = 0; i < n; ++i)
            memory_.remember(visited_[static_cast<size_t>(i)].first,
                             total - visited_[static_cast<size_t>(i)].second);
        return total;
    }

    // Whether `clicks` are a whole game from the root that earns `points`.
    bool whole(const std::vector<uint8_t>& clicks, int32_t points) {
        Board b = root_;
        int32_t g = 0;
        for (uint8_t c : clicks) {
            analyse(b, geo_, a_);
            if (a_.over() || c >= 64 || !isTile(b.cells[c])) return false;
            g += launch(b, c).points;
        }
        analyse(b, geo_, a_);
        return a_.over() && g == points;
    }

    // The greedy game with noise, its clicks always kept.
    int32_t noisy(Board b, ChainMap& map, uint64_t changed, std::vector<uint8_t>& clicks) {
        int32_t g = 0;
        while (clicks.size() < kMaxClicks) {
            map.update(b, geo_, changed);
            int32_t points = 0;
            int cell = map.best(b, points);
            const bool shaken = rng() % 1000 < static_cast<uint64_t>(opt_.noise);
            if (cell < 0 || shaken) {
                analyse(b, geo_, a_);
                if (a_.over()) break;
                if (shaken) {
                    int pick = static_cast<int>(rng() % static_cast<uint64_t>(bitCount(a_.active)));
                    uint64_t m = a_.active;
                    while (pick-- > 0) m &= m - 1;
                    cell = std::countr_zero(m);
                    points = 0;
                } else {
                    cell = std::countr_zero(a_.active);
                }
            }
            clicks.push_back(static_cast<uint8_t>(cell));
            const ChainOutcome o = launch(b, cell);
            g += o.points;
            changed = o.changed;
            ++states;
        }
        return g;
    }
    uint64_t rng() { return splitmix(rng_); }

    // The search of `level` from `start`, `best` holding the best game from it known (points -1
    // and no clicks for none) and, when it returns, the best found. path_ holds the clicks to
    // `start`; a game better than the best of all is offered at once.
    void nested(int level, const Board& start, Line& best) {
        const size_t l = static_cast<size_t>(level);
        Board b = start;
        int32_t earned = 0;
        size_t played = 0;
        const size_t base = path_.size();
        ChainMap& map = maps_[l];
        for (;;) {
            analyse(b, geo_, a_);
            if (a_.over() || stop()) break;
            if (level == 1) map.build(b, geo_);
            const uint64_t active = a_.active;
            forEachBit(active, [&](int p) {
                if (stopped) return;
                Board c = b;
                const ChainOutcome o = launch(c, p);
                ++states;
                const int32_t before = earned + o.points;
                if (level == 1) {
                    if (stop()) return;
                    probe_ = map;
                    tail_.clear();
                    const bool plain = opt_.noise <= 0;
                    const int32_t v =
                        plain ? greedy(c, probe_, o.changed, nullptr) : noisy(c, probe_, o.changed, tail_);
                    if (before + v <= best.points) return;
                    int32_t sure = v;
                    if (plain) {
                        // Played again for its clicks (and to make sure of its points).
                        probe_ = map;
                        sure = greedy(c, probe_, o.changed, &tail_);
                    }
                    if (before + sure <= best.points || played + 1 + tail_.size() > kMaxClicks) return;
                    best.clicks.resize(played);
                    best.clicks.push_back(static_cast<uint8_t>(p));
                    best.clicks.insert(best.clicks.end(), tail_.begin(), tail_.end());
                    best.points = before + sure;
                } else {
                    Line& sub = lines_[l - 1];
                    sub.clicks.clear();
                    sub.points = -1;
                    // The best game's own way on is where the search below starts.
                    if (played < best.clicks.size() && best.clicks[played] == p) {
                        sub.clicks.assign(best.clicks.begin() + static_cast<std::ptrdiff_t>(played) + 1,
                                          best.clicks.end());
                        sub.points = best.points - before;
                    }
                    push(static_cast<uint8_t>(p), o.points);
                    nested(level - 1, c, sub);
                    pop(base + played);
                    if (before + sub.points <= best.points) return;
                    best.clicks.resize(played);
                    best.clicks.push_back(static_cast<uint8_t>(p));
                    best.clicks.insert(best.clicks.end(), sub.clicks.begin(), sub.clicks.end());
                    best.points = before + sub.points;
                }
                offer(base, best);
            });
            if (stopped || played >= best.clicks.size()) break;
            const uint8_t m = best.clicks[played++];
            const int32_t pts = launch(b, m).points;
            earned += pts;
            push(m, pts);
        }
        pop(base);
    }

    // The clicks from the root to the board a search is on, and the points earned to each.
    void push(uint8_t click, int32_t points) {
        earned_.push_back(pathPoints(path_.size()) + points);
        path_.push_back(click);
    }
    void pop(size_t n) {
        path_.resize(n);
        earned_.resize(n);
    }
    int32_t pathPoints(size_t n) const { return n ? earned_[n - 1] : 0; }

    // path_[0, base) and then `best` from the board there, when it beats the best of all.
    void offer(size_t base, const Line& best) {
        const int32_t total = pathPoints(base) + best.points;
        if (total <= shared_.best.points(std::memory_order_relaxed)) return;
        game_.assign(path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(base));
        game_.insert(game_.end(), best.clicks.begin(), best.clicks.end());
        shared_.best.offer(total, game_, shared_.found);
    }

    const Board& root_;
    const Geometry& geo_;
    const NestedSearchOptions& opt_;
    const GreedyMemory memory_;
    Shared& shared_;
    const std::function<bool()>& stopped_;
    bool stopped = false;
    uint64_t rng_;
    std::vector<Line> lines_;     // by level: the best game of the search at that level
    std::vector<ChainMap> maps_;  // by level: the chains of the board it is on
    ChainMap probe_;              // the chains of a greedy game's board
    std::vector<std::pair<uint64_t, int32_t>> visited_;  // boards of one greedy game, earned before each
    std::vector<uint8_t> tail_, path_, game_;
    std::vector<int32_t> earned_;
    Analysis a_;
};

}  // namespace

uint64_t nestedSearch(const Board& root, const Geometry& geo, const std::vector<uint8_t>& start,
                      int32_t startPoints, const NestedSearchOptions& options,
                      const std::function<bool()>& stopped,
                      const std::function<void(int32_t, const std::vector<uint8_t>&)>& found) {
    // The start game as it replays, played on greedily where it ends early.
    Shared shared;
    Board b = root;
    Analysis a;
    int32_t points = 0;
    std::vector<uint8_t> clicks;
    for (uint8_t c : start) {
        analyse(b, geo, a);
        if (a.over() || c >= 64 || !isTile(b.cells[c])) break;
        points += launch(b, c).points;
        clicks.push_back(c);
    }
    for (analyse(b, geo, a); !a.over() && clicks.size() < kMaxClicks; analyse(b, geo, a)) {
        int32_t gain = 0;
        int cell = bestClick(b, geo, gain);
        if (cell < 0) cell = std::countr_zero(a.active);
        points += launch(b, cell).points;
        clicks.push_back(static_cast<uint8_t>(cell));
    }
    if (points < startPoints) clicks.clear();  // not the game it was said to be
    shared.best.reset(std::max(points, startPoints), clicks);
    shared.found = &found;
    const unsigned n = std::max(options.threads, 1u);
    std::vector<std::unique_ptr<Worker>> workers;
    for (unsigned i = 0; i < n; ++i)
        workers.push_back(std::make_unique<Worker>(root, geo, options, shared, stopped,
                                                   options.seed * 0x100000001B3ULL + i));
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 1; i < n; ++i) threads.emplace_back([&, i] { workers[i]->run(); });
        workers[0]->run();
    }
    uint64_t states = 0;
    for (auto& w : workers) states += w->states;
    return states;
}

}  // namespace tessaron::solver
