#include "play/SolverWorker.h"

#include <algorithm>
#include <chrono>

namespace tessaron {

std::optional<solver::SolveResult> SolveInSlices(const std::array<int16_t, 64>& cells, double seconds,
                                                 const std::function<bool()>& stop) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::optional<solver::SolveResult> best;
    uint64_t states = 0;
    for (double slice = 0.1;; slice = std::min(slice * 4, kMaxSlice)) {
        if (stop && stop()) return std::nullopt;
        const double left = seconds - elapsed();
        if (best && left <= 0.0) break;
        solver::SolveOptions o;
        o.seconds = std::max(0.01, std::min(slice, left));
        solver::SolveResult r = solver::solve(cells, o);
        states += r.states;
        if (!best || r.exact || r.best > best->best) best = std::move(r);
        if (best->exact) break;
    }
    if (stop && stop()) return std::nullopt;
    best->states = states;
    best->seconds = elapsed();
    return best;
}

SolverWorker::SolverWorker(std::function<void(SolveAnswer)> deliver)
    : deliver_(std::move(deliver)), thread_([this](std::stop_token st) { run(st); }) {}

SolverWorker::~SolverWorker() {
    {
        std::lock_guard lock(mutex_);
        ++ticket_;
        pending_.reset();
    }
    thread_.request_stop();
    wake_.notify_all();
    thread_.join();
}

void SolverWorker::submit(SolveJob job) {
    {
        std::lock_guard lock(mutex_);
        ++ticket_;
        pending_ = std::move(job);
    }
    wake_.notify_all();
}

void SolverWorker::cancel() {
    std::lock_guard lock(mutex_);
    ++ticket_;
    pending_.reset();
}

bool SolverWorker::busy() const {
    std::lock_guard lock(mutex_);
    return running_ || pending_.has_value();
}

void SolverWorker::run(std::stop_token stop) {
    for (;;) {
        SolveJob job;
        uint64_t ticket = 0;
        {
            std::unique_lock lock(mutex_);
            running_ = false;
            if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) return;
            job = std::move(*pending_);
            pending_.reset();
            ticket = ticket_;
            running_ = true;
        }
        const auto superseded = [&] {
            if (stop.stop_requested()) return true;
            std::lock_guard lock(mutex_);
            return ticket_ != ticket;
        };
        SolveAnswer answer{job.kind, job.generation, {}};
        bool complete = true;
        for (const auto& board : job.boards) {
            auto r = SolveInSlices(board, job.seconds, superseded);
            if (!r) {
                complete = false;
                break;
            }
            answer.results.push_back(std::move(*r));
        }
        if (complete && !superseded() && deliver_) deliver_(std::move(answer));
    }
}

}  // namespace tessaron
