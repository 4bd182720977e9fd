// SPDX-License-Identifier: MIT
#include "platform/WavFile.h"

#include <fstream>
#include <iterator>

namespace tessaron {

namespace {

// The longest cue is well under a second; a minute of 16-bit stereo at 48 kHz is far beyond it.
constexpr std::uint64_t kMaxFileBytes = 16u << 20;

std::uint32_t le(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

std::optional<WavFile> WavFile::parse(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WavFile> format;
    std::size_t at = 12;
    // Chunks in any order; sizes are checked against what is left, never trusted.
    while (bytes.size() - at >= 8) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = le(bytes, at + 4, 4);
        at += 8;
        if (size > bytes.size() - at) return std::nullopt;
        const std::string_view body = bytes.substr(at, size);
        if (id == "fmt ") {
            if (size < 16 || le(body, 0, 2) != 1) return std::nullopt;  // PCM only
            WavFile f;
            f.channels = static_cast<int>(le(body, 2, 2));
            f.sampleRate = static_cast<int>(le(body, 4, 4));
            f.bitsPerSample = static_cast<int>(le(body, 14, 2));
            if ((f.channels != 1 && f.channels != 2) || (f.bitsPerSample != 8 && f.bitsPerSample != 16) ||
                f.sampleRate < 1000 || f.sampleRate > 384000)
                return std::nullopt;
            format = std::move(f);
        } else if (id == "data") {
            if (!format) return std::nullopt;
            const std::size_t frame = static_cast<std::size_t>(format->channels * format->bitsPerSample / 8);
            format->samples.assign(body.substr(0, body.size() - body.size() % frame));
            if (format->samples.empty()) return std::nullopt;
            return format;
        }
        at += size + (size & 1);  // chunks are padded to an even length
        if (at > bytes.size()) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<WavFile> WavFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto end = in.tellg();
    if (end < 0 || static_cast<std::uint64_t>(end) > kMaxFileBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(end), '\0');
    if (!in.read(bytes.data(), end)) return std::nullopt;
    return parse(bytes);
}

}  // namespace tessaron
