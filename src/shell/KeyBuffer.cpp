// SPDX-License-Identifier: MIT
#include "shell/KeyBuffer.h"

#include <algorithm>
#include <utility>

#include "engine/Text.h"

namespace tessaron {

namespace {

constexpr std::string_view kMark = "$CMD:";

// Where the last "$CMD:" typed as characters begins: byte keys are a name's own bytes.
size_t lastMark(const Game& g) {
    size_t at = g.KeyBuffer.rfind(kMark);
    while (at != std::string::npos && g.KeyBufferByteKeys.find('\1', at) < at + kMark.size())
        at = at == 0 ? std::string::npos : g.KeyBuffer.rfind(kMark, at - 1);
    return at;
}

void enter(Game& g, const KeyHandOff& h) {
    const size_t at = lastMark(g);
    std::string buffer;
    buffer.swap(g.KeyBuffer);  // emptied first: the open may feed keys of its own
    g.KeyBufferByteKeys.clear();
    const bool overflowed = std::exchange(g.KeyBufferOverflow, false);
    if (at == std::string::npos || overflowed) return;
    const std::string text = buffer.substr(at + kMark.size());
    if (text.find('\0') != std::string::npos) return;
    if (h.busy) h.busy(true);
    try {
        if (h.commandOpen) h.commandOpen(text);
    } catch (...) {
        // A text that cannot be opened ends the open where it failed; the board must still
        // take clicks afterwards.
        g.PlayState = PlayPhase::Ready;
    }
    if (h.busy) h.busy(false);
}

}  // namespace

bool TypingCommand(const Game& g) { return lastMark(g) != std::string::npos; }

std::u32string nameKeys(std::string_view name) {
    std::u32string keys;
    keys.reserve(name.size());
    const auto asBytes = [&keys](std::string_view bytes) {
        for (unsigned char b : bytes) keys.push_back(kByteKeyFirst + b);
    };
    size_t i = 0;
    while (i < name.size()) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const size_t len = lead < 0x80                    ? 1
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        const std::string_view one = name.substr(i, std::max<size_t>(len, 1));
        const std::u32string decoded = len && one.size() == len ? toUtf32(one) : std::u32string();
        // Whole, shortest-form UTF-8 of one character comes back from the round trip unchanged.
        const bool character = decoded.size() == 1 && toUtf8(decoded) == one;
        const char32_t c = character ? decoded[0] : 0;
        if (!character) {
            asBytes(name.substr(i, 1));
            ++i;
            continue;
        }
        // "$" too: a name holding "$CMD:" must not start a command of its own.
        if (c < 0x20 || c == 0x7F || c == U'$' || (c >= 0x80 && c < 0xA0) ||
            (c >= kByteKeyFirst && c <= kByteKeyLast) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            asBytes(one);
        else
            keys.push_back(c);
        i += len;
    }
    return keys;
}

void KeyPress(Game& g, char32_t ch, const KeyHandOff& h) {
    if (ch != kEnterKey) {
        if (g.KeyBufferOverflow) return;
        const std::string bytes = ch >= kByteKeyFirst && ch <= kByteKeyLast
                                      ? std::string(1, static_cast<char>(ch - kByteKeyFirst))
                                      : toUtf8(std::u32string_view(&ch, 1));
        if (g.KeyBuffer.size() + bytes.size() > kKeyBufferMax) {
            g.KeyBuffer.clear();
            g.KeyBuffer.shrink_to_fit();
            g.KeyBufferByteKeys.clear();
            g.KeyBufferByteKeys.shrink_to_fit();
            g.KeyBufferOverflow = true;
            return;
        }
        g.KeyBufferByteKeys.resize(g.KeyBuffer.size(), '\0');
        g.KeyBuffer += bytes;
        g.KeyBufferByteKeys.append(bytes.size(), ch >= kByteKeyFirst && ch <= kByteKeyLast ? '\1' : '\0');
        return;
    }
    enter(g, h);
}

void KeyPressText(Game& g, std::string_view utf8, const KeyHandOff& h) {
    for (char32_t ch : toUtf32(utf8)) KeyPress(g, ch, h);
}

std::vector<std::string> handOffBatches(const std::string& commandLine) {
    return {"\r", "$CMD:" + toUtf8(nameKeys(commandLine)) + "\r"};
}

}  // namespace tessaron
