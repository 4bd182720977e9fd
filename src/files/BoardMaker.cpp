// SPDX-License-Identifier: MIT
#include "files/BoardMaker.h"

#include <algorithm>
#include <utility>

#include "files/NewPuzzle.h"

namespace tessaron {

BoardMaker::BoardMaker(std::function<void()> made, std::function<uint64_t()> seeds)
    : made_(std::move(made)), seeds_(std::move(seeds)), thread_([this](std::stop_token s) { run(s); }) {}

BoardMaker::~BoardMaker() {
    {
        // Under the lock: a proof the worker is about to start sees the stop before it starts.
        std::lock_guard lock(mutex_);
        thread_.request_stop();
        stopMaking_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::optional<MadePuzzle> BoardMaker::ask(int gradeIndex) {
    gradeIndex = std::clamp(gradeIndex, 0, kGradeCount - 1);
    std::lock_guard lock(mutex_);
    aheadGrade_ = gradeIndex;
    arrived_.reset();
    wanted_.reset();
    if (std::optional<MadePuzzle> ready = std::exchange(ahead_[gradeIndex], std::nullopt)) {
        // The worker makes the next one ahead; whatever else it made is not wanted now.
        if (making_ && (making_->daily || making_->gradeIndex != gradeIndex)) stopMaking_ = true;
        wake_.notify_all();
        return ready;
    }
    wanted_ = Order{false, gradeIndex, {}};
    if (making_ && (making_->daily || making_->gradeIndex != gradeIndex)) stopMaking_ = true;
    wake_.notify_all();
    return std::nullopt;
}

void BoardMaker::askDaily(const CivilDate& date) {
    std::lock_guard lock(mutex_);
    arrived_.reset();
    wanted_ = Order{true, 0, date};
    if (making_ && !(making_->daily && making_->date == date)) stopMaking_ = true;
    wake_.notify_all();
}

std::optional<MadePuzzle> BoardMaker::arrived() {
    std::lock_guard lock(mutex_);
    return std::exchange(arrived_, std::nullopt);
}

void BoardMaker::giveUp() {
    std::lock_guard lock(mutex_);
    arrived_.reset();
    if (!wanted_) return;
    // A day's board is of no use ahead; a new puzzle of the grade kept ahead is.
    if (making_ && (making_->daily || making_->gradeIndex != aheadGrade_)) stopMaking_ = true;
    wanted_.reset();
}

bool BoardMaker::waiting() const {
    std::lock_guard lock(mutex_);
    return wanted_.has_value();
}

bool BoardMaker::madeAhead(int gradeIndex) const {
    std::lock_guard lock(mutex_);
    return ahead_[std::clamp(gradeIndex, 0, kGradeCount - 1)].has_value();
}

std::optional<BoardMaker::Order> BoardMaker::nextOrder() const {
    if (wanted_) return wanted_;
    if (aheadGrade_ >= 0 && !ahead_[aheadGrade_]) return Order{false, aheadGrade_, {}};
    return std::nullopt;
}

void BoardMaker::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        const std::optional<Order> order = nextOrder();
        if (!order) {
            wake_.wait(lock, stop, [this] { return nextOrder().has_value(); });
            continue;
        }
        making_ = order;
        stopMaking_ = stop.stop_requested();
        lock.unlock();
        MadePuzzle out;
        out.daily = order->daily;
        std::optional<DailyPuzzle> p;
        if (order->daily) {
            p = makeDailyPuzzle(order->date, stopMaking_);
        } else {
            out.seed = seeds_ ? seeds_() : 0;
            p = dealNewPuzzle(order->gradeIndex, out.seed, &stopMaking_);
        }
        lock.lock();
        making_.reset();
        if (!p || stop.stop_requested()) continue;
        out.puzzle = std::move(*p);
        const auto sameAs = [&](const Order& o) {
            return o.daily == order->daily &&
                   (o.daily ? o.date == order->date : o.gradeIndex == order->gradeIndex);
        };
        if (wanted_ && sameAs(*wanted_)) {
            wanted_.reset();
            arrived_ = std::move(out);
        } else if (!order->daily && !ahead_[order->gradeIndex]) {
            ahead_[order->gradeIndex] = std::move(out);
        } else {
            continue;
        }
        lock.unlock();
        if (made_) made_();
        lock.lock();
    }
}

}  // namespace tessaron
