#pragma once
// The font configuration (some dozens of configuration files and the font caches) takes a few
// milliseconds to read; started on a thread of its own at the top of main, it is read while the
// display connection and the title come up, and the main window finds it ready.
#include <thread>

namespace tessaron {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits for the thread (a no-op the second time): call it before the first text is laid out,
    // so the toolkit never reads the configuration a second time alongside.
    void join();

private:
    std::thread thread_;
};

}  // namespace tessaron
