// SPDX-License-Identifier: MIT
#pragma once
// The best game found so far, shared by the threads of a search: its points, readable at any time
// without the lock (to skip a game that cannot beat it), and its clicks, which are only offered
// and copied out under the lock so that no thread ever sees the points of one game with the
// clicks of another.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace tessaron::solver {

// Told of each game that becomes the best, under the lock (so in the order they became it).
using FoundGame = std::function<void(int32_t, const std::vector<uint8_t>&)>;

class BestGame {
public:
    BestGame() = default;
    BestGame(const BestGame&) = delete;
    BestGame& operator=(const BestGame&) = delete;

    int32_t points(std::memory_order order = std::memory_order_seq_cst) const { return points_.load(order); }

    // Becomes the game of `clicks` when its points beat the best; `found`, when given, is told
    // under the lock. True when it became the best.
    bool offer(int32_t points, const std::vector<uint8_t>& clicks, const FoundGame* found = nullptr) {
        std::lock_guard lock(mutex_);
        if (points <= points_.load()) return false;
        points_ = points;
        clicks_ = clicks;
        if (found) (*found)(points, clicks_);
        return true;
    }
    // Sets the game whatever it scores, before threads share it.
    void reset(int32_t points, const std::vector<uint8_t>& clicks) {
        std::lock_guard lock(mutex_);
        points_ = points;
        clicks_ = clicks;
    }

    // The best game: its points, its clicks into `clicks`.
    int32_t snapshot(std::vector<uint8_t>& clicks) const {
        std::lock_guard lock(mutex_);
        clicks = clicks_;
        return points_.load();
    }
    // The same, only when it beats `than`.
    bool snapshotAbove(int32_t than, int32_t& points, std::vector<uint8_t>& clicks) const {
        std::lock_guard lock(mutex_);
        if (points_.load() <= than) return false;
        points = points_.load();
        clicks = clicks_;
        return true;
    }
    // `f(points, clicks)` under the lock, for what must change with the game it reads.
    template <class F>
    decltype(auto) locked(F&& f) const {
        std::lock_guard lock(mutex_);
        return f(points_.load(), clicks_);
    }

    // The clicks without the lock: only for the thread that offers, while no other can.
    const std::vector<uint8_t>& clicks() const { return clicks_; }

private:
    mutable std::mutex mutex_;
    std::atomic<int32_t> points_{-1};
    std::vector<uint8_t> clicks_;
};

}  // namespace tessaron::solver
