// SPDX-License-Identifier: MIT
#include "solver/TranspositionTable.h"

#include <bit>
#include <new>

namespace tessaron::solver {

TranspositionTable::TranspositionTable(size_t bytes) {
    size_t buckets = bytes / (kWays * sizeof(TableEntry));
    buckets = buckets ? std::bit_floor(buckets) : 1;
    // All-zero bytes are an unused entry.
    for (; !entries_; buckets /= 2) {
        entries_.reset(static_cast<TableEntry*>(std::calloc(buckets * kWays, sizeof(TableEntry))));
        if (!entries_ && buckets == 1) throw std::bad_alloc();
        if (entries_) {
            size_ = buckets * kWays;
            mask_ = buckets - 1;
        }
    }
}

const TableEntry* TranspositionTable::probe(uint64_t key) const {
    const TableEntry* bucket = &entries_[(key & mask_) * kWays];
    for (size_t i = 0; i < kWays; ++i)
        if (bucket[i].work && bucket[i].key == key) return &bucket[i];
    return nullptr;
}

void TranspositionTable::store(uint64_t key, int upper, bool exact, int move, uint64_t states) {
    TableEntry* bucket = &entries_[(key & mask_) * kWays];
    TableEntry* slot = nullptr;
    for (size_t i = 0; i < kWays && !slot; ++i)
        if (bucket[i].work && bucket[i].key == key) slot = &bucket[i];
    for (size_t i = 0; i < kWays && !slot; ++i)
        if (!bucket[i].work) {
            slot = &bucket[i];
            ++used_;
        }
    if (!slot) {
        slot = &bucket[0];
        for (size_t i = 1; i < kWays; ++i)
            if (bucket[i].work < slot->work) slot = &bucket[i];
    }
    slot->key = key;
    slot->upper = static_cast<int16_t>(upper);
    slot->exact = exact ? 1 : 0;
    slot->move = static_cast<uint8_t>(move);
    slot->work = static_cast<uint8_t>(1 + std::bit_width(states));
}

}  // namespace tessaron::solver
