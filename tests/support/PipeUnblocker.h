// SPDX-License-Identifier: MIT
#pragma once
// While it lives, lets every reader that waits on the given pipes go on: it opens each for writing
// and closes it again, over and over, so an open that should never have waited ends at the pipe's
// end and a fault shows as a failed check instead of a suite that hangs.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace tessaron::testing {

class PipeUnblocker {
public:
    explicit PipeUnblocker(std::vector<std::filesystem::path> pipes)
        : pipes_(std::move(pipes)), thread_([this] {
              while (!done_) {
                  for (const auto& p : pipes_) {
                      const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                      if (fd >= 0) ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~PipeUnblocker() {
        done_ = true;
        thread_.join();
    }
    PipeUnblocker(const PipeUnblocker&) = delete;
    PipeUnblocker& operator=(const PipeUnblocker&) = delete;

private:
    std::vector<std::filesystem::path> pipes_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace tessaron::testing
