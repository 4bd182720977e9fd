#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace tessaron {

FontWarmUp::FontWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (...) {
        // No thread to be had: the toolkit reads it itself when it needs it.
    }
}

FontWarmUp::~FontWarmUp() { join(); }

void FontWarmUp::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tessaron
