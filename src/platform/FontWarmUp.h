// SPDX-License-Identifier: MIT
#pragma once
// The fonts take some milliseconds before the first text can be laid out: the font
// configuration (dozens of configuration files and the font caches), then the toolkit's list of
// every installed face. Both are read on a thread of their own from the top of main, while the
// display connection and the title come up, and the main window finds them ready.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessaron {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The application object exists and lives on until join(): the toolkit's font list can be
    // filled now. Without this call the thread reads only the font configuration.
    void applicationReady();
    // Waits for the thread (a no-op the second time): call it before the first text is laid out,
    // so the configuration is never read a second time alongside.
    void join();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    bool decided_ = false;
    bool ready_ = false;
    std::thread thread_;
};

}  // namespace tessaron
