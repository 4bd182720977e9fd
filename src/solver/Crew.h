// SPDX-License-Identifier: MIT
#pragma once
// Threads that wait for a task, run it each with its own number (the caller being number 0) and
// wait again; run() returns when every one has finished. The beam shares its wide generations out
// among them, and starting threads once a solve is cheaper than once a generation.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace tessaron::solver {

class Crew {
public:
    explicit Crew(unsigned size);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // Runs `task` on every thread; what one of them threw is thrown again here.
    void run(const std::function<void(unsigned)>& task);

private:
    void work(std::stop_token st, unsigned index);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any done_;
    const std::function<void(unsigned)>* task_ = nullptr;
    uint64_t round_ = 0;
    size_t busy_ = 0;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;  // last: they go before what they use
};

}  // namespace tessaron::solver
