// SPDX-License-Identifier: MIT
// The hand-off framing on any bytes a connection to the running copy may carry, and the key
// buffer that the accepted text is fed to.
// The first input byte chooses where the stream is split into reads; the rest is the stream.
// Asserts:
//  - no crash, no sanitizer report;
//  - how the reads split the stream changes nothing;
//  - a refused connection changes nothing: no text, so the key buffer and the opens stay as
//    they were;
//  - an accepted text is whole UTF-8 without NUL, ends with Enter, and round-trips: framed
//    again, it reads back the same. Fed as keys, it leaves the buffer empty and bounded, and
//    every name it opens holds no NUL.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "shell/HandOffFrames.h"
#include "shell/KeyBuffer.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = data[0] % 16 + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

    HandOffReader whole, pieces;
    whole.take(stream);
    for (size_t at = 0; at < stream.size(); at += step) pieces.take(stream.substr(at, step));
    const std::optional<std::string> text = whole.finish();
    FUZZ_CHECK(text == pieces.finish());
    FUZZ_CHECK(whole.refused() == pieces.refused());

    Game g;
    g.KeyBuffer = "typed";
    int opens = 0;
    KeyHandOff h{[&](const std::string& name) {
                     ++opens;
                     FUZZ_CHECK(name.find('\0') == std::string::npos);
                 },
                 nullptr};
    if (!text) {
        FUZZ_CHECK(g.KeyBuffer == "typed" && opens == 0);
        return 0;
    }
    FUZZ_CHECK(handOffTextValid(*text));
    FUZZ_CHECK(!text->empty() && text->back() == '\r');
    FUZZ_CHECK(text->size() <= HandOffReader::kMaxText);
    HandOffReader again;
    FUZZ_CHECK(again.take(handOffFrame(*text)) == 1);
    FUZZ_CHECK(again.finish() == text);

    KeyPressText(g, *text, h);
    FUZZ_CHECK(g.KeyBuffer.empty());
    FUZZ_CHECK(!g.KeyBufferOverflow);
    return 0;
}
