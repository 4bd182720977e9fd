// SPDX-License-Identifier: MIT
#pragma once
// What the greedy game earns from a board, remembered by the board's hash: the greedy game is a
// function of the board, and the beam's sibling boards (and the nested search's runs) soon run
// into the same greedy games. An entry holds the bits of the hash its place does not tell above
// `mask` and the points below, so that threads read and write it whole without a lock. A view:
// the slots belong to whoever made them (the solve; a test).
#include <atomic>
#include <cstdint>

namespace tessaron::solver {

struct GreedyMemory {
    std::atomic<uint64_t>* slots = nullptr;  // null: remembers nothing
    uint64_t mask = 0;                       // the number of slots less one (a power of two)

    bool recall(uint64_t hash, int32_t& value) const {
        if (!slots) return false;
        const uint64_t e = slots[hash & mask].load(std::memory_order_relaxed);
        if ((e & ~mask) != (hash & ~mask)) return false;
        value = static_cast<int32_t>(e & mask);
        return true;
    }
    void remember(uint64_t hash, int32_t value) const {
        if (slots && value >= 0 && static_cast<uint64_t>(value) <= mask)
            slots[hash & mask].store((hash & ~mask) | static_cast<uint64_t>(value),
                                     std::memory_order_relaxed);
    }
    // Asks for the slot of `hash` well before it is read.
    void prefetch(uint64_t hash) const {
#if defined(__GNUC__)
        if (slots) __builtin_prefetch(&slots[hash & mask]);
#else
        (void)hash;
#endif
    }
};

}  // namespace tessaron::solver
