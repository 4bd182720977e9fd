// SPDX-License-Identifier: MIT
// The sound module's wave reader, on any bytes as a cue's file.
// Asserts:
//  - no crash, no sanitizer report, whatever the bytes;
//  - an accepted file is one the channels can play: one or two channels of 8 or 16 bits, a rate
//    in range, and whole frames of samples, no more than the bytes held.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/WavFile.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wav = WavFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!wav) return 0;
    FUZZ_CHECK(wav->channels == 1 || wav->channels == 2);
    FUZZ_CHECK(wav->bitsPerSample == 8 || wav->bitsPerSample == 16);
    FUZZ_CHECK(wav->sampleRate >= 1000 && wav->sampleRate <= 384000);
    const std::size_t frame = static_cast<std::size_t>(wav->channels * wav->bitsPerSample / 8);
    FUZZ_CHECK(!wav->samples.empty() && wav->samples.size() % frame == 0);
    FUZZ_CHECK(wav->samples.size() + 44 <= size);
    return 0;
}
