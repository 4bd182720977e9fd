// SPDX-License-Identifier: MIT
// The hand-off framing on any bytes a connection to the running copy may carry, and the key
// buffer that the accepted text is fed to.
// The first input byte chooses where the stream is split into reads; the rest is the stream.
// Asserts:
//  - no crash, no sanitizer report;
//  - how the reads split the stream changes nothing;
//  - a refused connection changes nothing: no text, so the key buffer and the opens stay as
//    they were;
//  - the stream taken as one frame's text is accepted exactly when the harness's own reading
//    of the rules says so (written apart from the code under test): whole UTF-8 of RFC 3629 (no
//    overlong forms, no surrogates, nothing past U+10FFFF), no byte below 0x20 nor DEL but the
//    one Enter that ends it, and no longer than the bound;
//  - an accepted text is whole UTF-8 frames, each valid by that same reading, and round-trips:
//    framed again frame by frame, it reads back the same. Fed as keys, it leaves the buffer empty and
//    bounded, opens at most one name a frame, and every name it opens holds no NUL;
//  - the stream taken as a file name's bytes, handed off as a second start sends it, opens
//    exactly that name (a name without NUL) and nothing else.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "shell/HandOffFrames.h"
#include "shell/KeyBuffer.h"

using namespace tessaron;

namespace {

// A frame's text as the rules give it, checked byte by byte against the table of well-formed
// UTF-8 sequences (RFC 3629; table 3-7 of the Unicode standard).
bool frameTextAllowed(std::string_view t) {
    struct Form {
        unsigned leadLo, leadHi, length, secondLo, secondHi;
    };
    // clang-format off
    static constexpr Form kForms[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF},
        {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
        {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    // clang-format on
    if (t.empty() || t.back() != '\r') return false;
    const std::string_view body = t.substr(0, t.size() - 1);
    const auto in = [&](size_t i, unsigned lo, unsigned hi) {
        return i < body.size() && static_cast<unsigned char>(body[i]) >= lo &&
               static_cast<unsigned char>(body[i]) <= hi;
    };
    for (size_t i = 0; i < body.size();) {
        const auto b = static_cast<unsigned char>(body[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F) return false;
            ++i;
            continue;
        }
        const Form* f = nullptr;
        for (const Form& form : kForms)
            if (b >= form.leadLo && b <= form.leadHi) f = &form;
        if (!f || !in(i + 1, f->secondLo, f->secondHi)) return false;
        for (size_t k = 2; k < f->length; ++k)
            if (!in(i + k, 0x80, 0xBF)) return false;
        i += f->length;
    }
    return true;
}

}  // namespace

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

    {
        HandOffReader one;
        one.take(handOffFrame(stream));
        const bool allowed = frameTextAllowed(stream) && stream.size() <= HandOffReader::kMaxText;
        FUZZ_CHECK(one.finish().has_value() == allowed);
        FUZZ_CHECK(handOffTextValid(stream) == frameTextAllowed(stream));
    }

    {
        const std::string name(stream);
        std::string wire;
        for (const std::string& b : handOffBatches(name)) wire += handOffFrame(b);
        HandOffReader r;
        r.take(wire);
        const std::optional<std::string> sent = r.finish();
        const bool nameless = name.find('\0') != std::string::npos;
        FUZZ_CHECK(sent.has_value() == (wire.size() - 8 <= HandOffReader::kMaxText));
        if (sent) {
            Game receiver;
            std::vector<std::string> opened;
            KeyPressText(receiver, *sent, {[&](const std::string& n) { opened.push_back(n); }, nullptr});
            FUZZ_CHECK(opened.size() == (nameless ? 0u : 1u));
            FUZZ_CHECK(nameless || opened[0] == name);
        }
    }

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
    FUZZ_CHECK(!text->empty() && text->back() == '\r');
    FUZZ_CHECK(text->size() <= HandOffReader::kMaxText);
    HandOffReader again;
    int frames = 0;
    for (size_t at = 0; at < text->size();) {
        const size_t end = text->find('\r', at) + 1;
        const std::string_view one = std::string_view(*text).substr(at, end - at);
        FUZZ_CHECK(frameTextAllowed(one));
        FUZZ_CHECK(again.take(handOffFrame(one)) == 1);
        ++frames;
        at = end;
    }
    FUZZ_CHECK(frames <= HandOffReader::kMaxFrames);
    FUZZ_CHECK(again.finish() == text);

    KeyPressText(g, *text, h);
    FUZZ_CHECK(opens <= frames);
    FUZZ_CHECK(g.KeyBuffer.empty());
    FUZZ_CHECK(!g.KeyBufferOverflow);
    return 0;
}
