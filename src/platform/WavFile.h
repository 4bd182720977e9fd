// SPDX-License-Identifier: MIT
#pragma once
// The sound cues' files: RIFF WAVE with uncompressed PCM samples of 8 or 16 bits, one or two
// channels, as the build synthesises them. Anything else, cut short or damaged, is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaron {

struct WavFile {
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 or 16
    int sampleRate = 0;     // frames a second
    std::string samples;    // little-endian, whole frames only

    static std::optional<WavFile> parse(std::string_view bytes);
    // A file larger than a sound cue could be is refused before it is read.
    static std::optional<WavFile> read(const std::string& path);
};

}  // namespace tessaron
