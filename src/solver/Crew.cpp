// SPDX-License-Identifier: MIT
// The threads a wide beam generation is shared out to, started once a solve (see Crew.h).
#include "solver/Crew.h"

namespace tessaron::solver {

Crew::Crew(unsigned size) {
    for (unsigned i = 1; i < size; ++i) threads_.emplace_back([this, i](std::stop_token st) { work(st, i); });
}

Crew::~Crew() {
    for (auto& t : threads_) t.request_stop();
    wake_.notify_all();
}

void Crew::run(const std::function<void(unsigned)>& task) {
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

void Crew::work(std::stop_token st, unsigned index) {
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

}  // namespace tessaron::solver
