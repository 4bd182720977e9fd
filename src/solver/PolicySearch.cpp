// SPDX-License-Identifier: MIT
// Nested rollout policy adaptation: the policy, its playouts and its steps towards the best game,
// on threads that search apart and share their best.
#include "solver/PolicySearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>

#include "solver/BestGame.h"

namespace tessaron::solver {

namespace {

// A click is known to the policy by its cell, its tile and what its chain does now: ends in the
// face, or 0, 1, ... 6 and more collisions. Tiles move, so one code stands for what a click
// does from one place, wherever in a game it comes. (Codes that also told the stage of the game
// measured no better.)
constexpr int kBuckets = 8;
constexpr int kCodes = 64 * 16 * kBuckets;
// No game has more clicks (see the depth-first search's kMaxGame).
constexpr size_t kMaxClicks = 63 * 8;
// How strongly a playout leans towards long chains before it has learnt anything: by this much
// in the exponent per collision, and away from the face as much as four collisions lean towards
// a chain. (Leaning harder makes the playouts the greedy game, which the beam plays already.)
constexpr float kLean = 0.4f;
constexpr float kFaceLean = -1.6f;
// The step of the policy towards the best game.
constexpr float kStep = 1.0f;

uint16_t codeOf(int cell, uint8_t tile, int collisions) {
    const int bucket = collisions >= 1000 ? 0 : std::min(collisions, kBuckets - 2) + 1;
    return static_cast<uint16_t>((cell * 16 + tile) * kBuckets + bucket);
}

float leanOf(uint16_t code) {
    const int bucket = code % kBuckets;
    return bucket == 0 ? kFaceLean : kLean * static_cast<float>(bucket - 1);
}

// A game as the policy saw it: the clicks, and at each of them the codes of every click there
// was, the one played first.
struct Game {
    int32_t points = -1;
    std::vector<uint8_t> clicks;
    std::vector<uint16_t> codes;
    std::vector<uint16_t> starts;  // by click: where its codes begin in `codes`

    void clear() {
        points = 0;
        clicks.clear();
        codes.clear();
        starts.clear();
    }
};

// The weight of a code is e to the power of its value and its lean, kept beside the values: a
// playout weighs every click there is at every click of its game, a step changes only the codes
// of one game, so working the powers out when a value changes saves most of them.
struct Policy {
    std::vector<float> value;
    std::vector<float> weight;

    Policy() : value(kCodes, 0.0f), weight(kCodes) { clear(); }
    void clear() {
        std::fill(value.begin(), value.end(), 0.0f);
        for (int c = 0; c < kCodes; ++c)
            weight[static_cast<size_t>(c)] = std::exp(leanOf(static_cast<uint16_t>(c)));
    }
    void refresh(uint16_t code) { weight[code] = std::exp(value[code] + leanOf(code)); }
};

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() { return splitmix(s_); }
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

private:
    uint64_t s_;
};

struct Shared {
    BestGame best;
    const FoundGame* found = nullptr;
};

class Worker {
public:
    Worker(const Board& root, const Geometry& geo, const PolicySearchOptions& opt, Shared& shared,
           const std::function<bool()>& stopped, uint64_t seed)
        : root_(root), geo_(geo), opt_(opt), shared_(shared), stopped_(stopped), rng_(seed),
          policies_(static_cast<size_t>(opt.level) + 1), games_(static_cast<size_t>(opt.level) + 2) {}

    void run(bool learnFromBest) {
        learn_ = learnFromBest;
        while (!stop()) {
            Policy& top = policies_[static_cast<size_t>(opt_.level)];
            top.clear();
            Game& best = games_[static_cast<size_t>(opt_.level) + 1];
            best.points = -1;
            if (learnFromBest) {
                std::vector<uint8_t> clicks;
                int32_t points = -1;
                if (opt_.known && opt_.known(points, clicks)) shared_.best.offer(points, clicks);
                shared_.best.snapshot(clicks);
                if (!clicks.empty()) replay(clicks, best);
            }
            nested(opt_.level, top, best);
        }
    }

    uint64_t states = 0;

private:
    bool stop() {
        if (stopped_()) stopped = true;
        return stopped;
    }

    // Iterations of the level below, each from this level's policy; the policy learns from the
    // best game so far after each. The top level goes on until stopped.
    void nested(int level, Policy& policy, Game& best) {
        const size_t l = static_cast<size_t>(level);
        for (int i = 0; i < opt_.iterations && !stop(); ++i) {
            Game& got = games_[l];
            if (level == 1) {
                playout(policy, got);
            } else {
                Policy& below = policies_[l - 1];
                below = policy;
                got.points = -1;
                nested(level - 1, below, got);
            }
            if (stopped) return;
            if (got.points >= best.points) std::swap(best, got);
            if (level == opt_.level && learn_) takeKnown(best);
            adapt(policy, best);
        }
    }

    // One game from the start, each click drawn by the policy.
    void playout(const Policy& policy, Game& g) {
        g.clear();
        Board b = root_;
        map_.build(b, geo_);
        std::array<float, 64> weight;
        std::array<int, 64> cells;
        while (g.clicks.size() < kMaxClicks) {
            analyse(b, geo_, a_);
            if (a_.over()) break;
            g.starts.push_back(static_cast<uint16_t>(g.codes.size()));
            int n = 0;
            float sum = 0;
            forEachBit(a_.active, [&](int p) {
                const uint16_t code = codeOf(p, b.cells[p], map_.collisions(p));
                g.codes.push_back(code);
                cells[n] = p;
                sum += weight[n++] = policy.weight[code];
            });
            float r = rng_.unit() * sum;
            int pick = 0;
            while (pick < n - 1 && (r -= weight[pick]) >= 0) ++pick;
            // The one played goes first among its codes.
            std::swap(g.codes[g.starts.back()], g.codes[g.starts.back() + static_cast<size_t>(pick)]);
            const ChainOutcome o = launch(b, cells[pick]);
            g.points += o.points;
            g.clicks.push_back(static_cast<uint8_t>(cells[pick]));
            map_.update(b, geo_, o.changed);
            ++states;
        }
        if (g.points > shared_.best.points(std::memory_order_relaxed))
            shared_.best.offer(g.points, g.clicks, shared_.found);
    }

    // A better game from the search beside, as soon as there is one: a run of the top level
    // takes long, and learns from it at once instead of at its next start.
    void takeKnown(Game& best) {
        if (!opt_.known) return;
        int32_t points = -1;
        if (!opt_.known(points, known_) || points <= best.points) return;
        Game& g = games_[0];
        replay(known_, g);
        if (g.points > best.points) std::swap(best, g);
    }

    // The codes of a known game, as a playout would have seen them.
    void replay(const std::vector<uint8_t>& clicks, Game& g) {
        g.clear();
        Board b = root_;
        map_.build(b, geo_);
        for (uint8_t c : clicks) {
            analyse(b, geo_, a_);
            if (a_.over()) break;
            g.starts.push_back(static_cast<uint16_t>(g.codes.size()));
            g.codes.push_back(codeOf(c, b.cells[c], map_.collisions(c)));
            forEachBit(a_.active & ~(uint64_t{1} << c),
                       [&](int p) { g.codes.push_back(codeOf(p, b.cells[p], map_.collisions(p))); });
            const ChainOutcome o = launch(b, c);
            g.points += o.points;
            g.clicks.push_back(c);
            map_.update(b, geo_, o.changed);
        }
    }

    // Towards the clicks of `best`: each up by the step, every click there was down by the step
    // times the chance the policy gave it (the chances all of the policy before this change).
    void adapt(Policy& policy, const Game& best) {
        deltas_.clear();
        std::array<float, 64> weight;
        for (size_t k = 0; k < best.starts.size(); ++k) {
            const size_t from = best.starts[k];
            const size_t to = k + 1 < best.starts.size() ? best.starts[k + 1] : best.codes.size();
            float sum = 0;
            for (size_t i = from; i < to; ++i) sum += weight[i - from] = policy.weight[best.codes[i]];
            deltas_.push_back({best.codes[from], kStep});
            for (size_t i = from; i < to; ++i)
                deltas_.push_back({best.codes[i], -kStep * weight[i - from] / sum});
        }
        for (const auto& [code, delta] : deltas_) policy.value[code] += delta;
        // A code comes back at many clicks of a game (a tile that waits keeps its code): its
        // weight is worked out once.
        if (++stamp_ == 0) {
            std::fill(stamps_.begin(), stamps_.end(), 0u);
            stamp_ = 1;
        }
        for (const auto& d : deltas_) {
            if (stamps_[d.first] == stamp_) continue;
            stamps_[d.first] = stamp_;
            policy.refresh(d.first);
        }
    }

    const Board& root_;
    const Geometry& geo_;
    const PolicySearchOptions& opt_;
    Shared& shared_;
    const std::function<bool()>& stopped_;
    Rng rng_;
    bool stopped = false;
    bool learn_ = false;  // learns from the best game known, not only from its own
    std::vector<uint8_t> known_;
    std::vector<Policy> policies_;  // by level
    std::vector<Game> games_;       // by level: the game the level below gave; the top's best last
    std::vector<std::pair<uint16_t, float>> deltas_;
    std::vector<uint32_t> stamps_ =
        std::vector<uint32_t>(kCodes, 0u);  // by code: the step that last refreshed it
    uint32_t stamp_ = 0;
    ChainMap map_;
    Analysis a_;
};

}  // namespace

uint64_t policySearch(const Board& root, const Geometry& geo, const std::vector<uint8_t>& start,
                      int32_t startPoints, const PolicySearchOptions& options,
                      const std::function<bool()>& stopped,
                      const std::function<void(int32_t, const std::vector<uint8_t>&)>& found) {
    PolicySearchOptions opt = options;
    opt.level = std::clamp(opt.level, 1, 6);
    opt.iterations = std::max(opt.iterations, 1);
    Shared shared;
    shared.best.reset(startPoints, start);
    shared.found = &found;
    const unsigned n = std::max(opt.threads, 1u);
    std::vector<std::unique_ptr<Worker>> workers;
    for (unsigned i = 0; i < n; ++i)
        workers.push_back(
            std::make_unique<Worker>(root, geo, opt, shared, stopped, opt.seed * 0x100000001B3ULL + i));
    {
        std::vector<std::jthread> threads;
        // Half the threads start from what the best game teaches, half from nothing.
        for (unsigned i = 1; i < n; ++i) threads.emplace_back([&, i] { workers[i]->run(i % 2 == 0); });
        workers[0]->run(true);
    }
    uint64_t states = 0;
    for (auto& w : workers) states += w->states;
    return states;
}

}  // namespace tessaron::solver
