// SPDX-License-Identifier: MIT
// The steps of the widening schedule, each named for what it plans (see WideningSchedule.h).
#include "solver/WideningSchedule.h"

#include <algorithm>
#include <iterator>

#include "solver/Searcher.h"

namespace tessaron::solver {

namespace {

// A beam from the start is widened by four while the wider one takes at most this share of the
// work left; after that, beams start from boards on the way of the best game, at this many of
// them spread along it.
constexpr double kWidenShare = 6.0;
constexpr size_t kSweepCuts = 7;

// The width of a beam that `fits` units of width of the work left, as the state-limited schedule
// asks for it. Less than nothing left means the limit falls within the next round: that round is
// as wide as memory allows and the limit ends it. (The pack was dealt with these widths: keep them.)
size_t widthFor(double fits, size_t maxWidth) {
    if (!(fits > -1.0)) return maxWidth;
    if (fits < 1.0) return 1;
    return fits >= static_cast<double>(maxWidth) ? maxWidth : static_cast<size_t>(fits);
}

}  // namespace

WideningSchedule::WideningSchedule(bool byStates, bool big, bool huge, size_t maxWidth, double limit)
    : byStates_(byStates), big_(big), huge_(huge), maxWidth_(maxWidth), limit_(limit) {}

void WideningSchedule::learnCost(double before, const std::function<double()>& spent, size_t gameBefore) {
    const std::vector<uint8_t>& prefix = plan_.prefix;
    if (prefix.empty() && plan_.seed == 0) perWidth_ = (spent() - before) / static_cast<double>(plan_.width);
    if (!prefix.empty() && gameBefore > prefix.size())
        perStep_ = (spent() - before) / static_cast<double>(plan_.width * (gameBefore - prefix.size()));
}

void WideningSchedule::pace(double beamSeconds, uint64_t beamStates) {
    slice_ = std::max(slice_ * 2, beamSeconds) * (huge_ ? 0.03 : big_ ? 0.1 : 1.0);
    stateSlice_ = std::max(stateSlice_ * 2, beamStates) / (big_ ? 10 : 1);
}

double WideningSchedule::left(double spent) const {
    return limit_ - spent - (byStates_ ? static_cast<double>(stateSlice_) : slice_);
}

bool WideningSchedule::plan(double left, int32_t points, const std::vector<uint8_t>& clicks,
                            bool nestedBeside) {
    const double fits = perWidth_ > 0 ? left / perWidth_ : static_cast<double>(maxWidth_);
    plan_.prefix.clear();
    plan_.seed = 0;
    if (widenByFour(fits) || widenToFit(fits)) return true;
    if (byStates_) {
        lookElsewhere(fits, clicks);
        return true;
    }
    widened_ = true;
    if (nestedBeside) return false;
    walkBack(left, points, clicks);
    return true;
}

// Widening by four while such a round takes little of what is left...
bool WideningSchedule::widenByFour(double fits) {
    const size_t wider = std::min(plan_.width * 4, maxWidth_);
    if (widened_ || wider <= plan_.width || !(static_cast<double>(wider) * kWidenShare <= fits)) return false;
    plan_.width = wider;
    return true;
}

// ... then as wide as fits, once (a solve limited by states keeps widening so).
bool WideningSchedule::widenToFit(double fits) {
    if (widened_ || plan_.width >= maxWidth_ || !(fits * 0.7 > static_cast<double>(plan_.width) * 1.5))
        return false;
    plan_.width = std::min(maxWidth_, static_cast<size_t>(fits * 0.7));
    widened_ = !byStates_;
    return true;
}

// Limited by states: elsewhere, at the width that fits (a beam from later in the game costs
// less), from a board of the best game every other round and from the start shaken between.
void WideningSchedule::lookElsewhere(double fits, const std::vector<uint8_t>& clicks) {
    ++tries_;
    plan_.width = widthFor(fits, maxWidth_);
    if (tries_ % 2 == 1 && clicks.size() > 2) {
        static constexpr int kEighths[] = {4, 2, 6, 1, 3, 5, 7};
        const int eighths = kEighths[(tries_ / 2) % 7];
        const size_t cut = clicks.size() * static_cast<size_t>(eighths) / 8;
        plan_.prefix.assign(clicks.begin(), clicks.begin() + static_cast<std::ptrdiff_t>(cut));
        plan_.width = widthFor(fits * 8.0 / static_cast<double>(8 - eighths), maxWidth_);
    } else {
        plan_.seed = mix(tries_);
    }
}

// Limited by time: beams from boards of the best game, late ones first (they cost least, and the
// greedy end of the best game is where its play is weakest), each as wide as memory and the time
// left allow; a better game starts the walk again along its own way. A walk that found nothing is
// walked again with the judgements shaken, from the start last.
void WideningSchedule::walkBack(double left, int32_t points, const std::vector<uint8_t>& clicks) {
    const size_t game = clicks.size();
    if (points > sweepBest_) {
        sweepBest_ = points;
        sweep_ = 0;
    }
    const size_t cuts = std::min<size_t>(kSweepCuts, game > 1 ? game - 1 : 1);
    const size_t k = sweep_ % (cuts + 1);
    const size_t cut = k < cuts ? game * (cuts - k) / (cuts + 1) : 0;
    if (k == cuts || sweep_ >= cuts + 1) plan_.seed = mix(++shakes_);
    ++sweep_;
    plan_.prefix.assign(clicks.begin(), clicks.begin() + static_cast<std::ptrdiff_t>(cut));
    const double rate = perStep_ > 0 ? perStep_ : perWidth_ / static_cast<double>(std::max<size_t>(game, 1));
    const double cost = rate * static_cast<double>(game - cut);
    const double fitting = cost > 0 ? std::clamp(left / cost, 1.0, static_cast<double>(maxWidth_))
                                    : static_cast<double>(maxWidth_);
    plan_.width = static_cast<size_t>(fitting);
}

}  // namespace tessaron::solver
