// SPDX-License-Identifier: MIT
// One round of the beam: a generation of boards at a time from the board after a prefix of the
// best game, each judged by what it has earned plus what the greedy game earns after it, the
// games to them kept as links back, the candidates of each generation found by board in a table
// of slots so that a board reached again is judged once. A wide generation is shared out among
// the crew's threads, each with a lane of its own, and their best candidates gathered.
#include <algorithm>
#include <bit>
#include <iterator>

#include "solver/Searcher.h"

namespace tessaron::solver {

namespace {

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

}  // namespace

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
    void recordGame(Lane& lane, size_t depth, uint32_t index, int move, int tail, int32_t total);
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
    spread_ = seed_ ? std::max(2, s_.best_.points() / 40) : 0;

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
void Searcher::Beam::recordGame(Lane& lane, size_t depth, uint32_t index, int move, int tail, int32_t total) {
    std::vector<uint8_t>& path = lane.game;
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
    s_.best_.offer(total, path);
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
    if (s_.rolloutMemory_.recall(child.b.hash, known)) return child.g + known;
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
        s_.rolloutMemory_.prefetch(c.b.hash);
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
        if (total > s_.best_.points()) {
            // Played again for its clicks (and to make sure of its points).
            analyse(c.b, s_.geo_, lane.a);
            int tail = 0;
            const int32_t sure = c.g + s_.rollout(lane, c.b, lane.a, tail);
            if (sure > s_.best_.points() &&
                prefix_.size() + depth + 1 + static_cast<size_t>(tail) <= kMaxGame)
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

// The beam's share of the memory: a quarter remembers greedy games, the rest holds the
// generations and their links. The widest beam that fits.
size_t Searcher::sizeBeam() {
    bytesPerWidth_ = kBeamBytesPerWidth;
    typicalGame_ = kTypicalGame;
    linkBytes_ = kLinkBytes;
    // (An entry takes 8 bytes; one thread sets 16 aside, for the reason of kBeamBytesPerWidth.)
    size_t entries = 1;
    while (entries * 2 * sizeof(RolloutEntry) <= opt_.beamBytes / 4) entries *= 2;
    rolloutSlots_ = std::make_unique<std::atomic<uint64_t>[]>(entries);
    for (size_t i = 0; i < entries; ++i) rolloutSlots_[i].store(0, std::memory_order_relaxed);
    rolloutMemory_ = {rolloutSlots_.get(), entries - 1};
    size_t cacheBytes = entries * sizeof(RolloutEntry);
    if (threads_ > 1) {
        cacheBytes = entries * sizeof(uint64_t);
        bytesPerWidth_ = kSharedBeamBytesPerWidth;
        typicalGame_ = kSharedTypicalGame;
        linkBytes_ = sizeof(BeamLink);
    }
    beamBytes_ = std::max(opt_.beamBytes, cacheBytes) - cacheBytes;
    return std::clamp<size_t>(beamBytes_ / bytesPerWidth_, 1, kMaxWidth);
}

}  // namespace tessaron::solver
