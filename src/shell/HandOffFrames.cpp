// SPDX-License-Identifier: MIT
#include "shell/HandOffFrames.h"

#include "engine/Text.h"

namespace tessaron {

std::string handOffFrame(std::string_view text) {
    const auto n = static_cast<uint32_t>(text.size());
    std::string out;
    out.reserve(4 + text.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xFF));
    out.append(text);
    return out;
}

bool handOffTextValid(std::string_view text) {
    if (text.empty() || text.back() != '\r') return false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
    }
    // The reader turns every byte that is no UTF-8 into U+FFFD; a text that comes back
    // unchanged had none. The round trip also keeps what only looks like UTF-8, surrogates and
    // numbers past the last character, which the receiving window would turn into U+FFFD.
    const std::u32string chars = toUtf32(text);
    for (char32_t c : chars)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    return toUtf8(chars) == text;
}

void HandOffReader::refuse() {
    refused_ = true;
    partial_.clear();
    partial_.shrink_to_fit();
    text_.clear();
    text_.shrink_to_fit();
}

int HandOffReader::take(std::string_view bytes) {
    int frames = 0;
    while (!refused_ && !bytes.empty()) {
        if (partial_.size() < 4) {
            const size_t n = std::min(bytes.size(), 4 - partial_.size());
            partial_.append(bytes.substr(0, n));
            bytes.remove_prefix(n);
            if (partial_.size() < 4) break;
        }
        uint32_t len = 0;
        for (int i = 0; i < 4; ++i)
            len = (len << 8) | static_cast<unsigned char>(partial_[static_cast<size_t>(i)]);
        // Refused on its header, before any of its bytes are waited for.
        if (len > kMaxText - text_.size()) {
            refuse();
            break;
        }
        const size_t want = 4 + len - partial_.size();
        const size_t n = std::min(bytes.size(), want);
        partial_.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (partial_.size() < 4 + len) break;
        const std::string_view body = std::string_view(partial_).substr(4);
        if (++frames_ > kMaxFrames || !handOffTextValid(body)) {
            refuse();
            break;
        }
        text_.append(body);
        partial_.clear();
        ++frames;
    }
    return frames;
}

std::optional<std::string> HandOffReader::finish() const {
    if (refused_ || !partial_.empty() || text_.empty() || text_.back() != '\r') return std::nullopt;
    return text_;
}

}  // namespace tessaron
