// SPDX-License-Identifier: MIT
#pragma once
// The wave channels on OpenAL: one source per channel, one buffer per wave file (loaded once,
// kept for the run). Playing a channel starts its sound from the beginning, cutting off the one
// it was playing, so each channel sounds one cue at a time. Without an audio device every command
// is silently dropped; nothing here ever waits for a sound to start or end.
#include <AL/alc.h>

#include <array>
#include <map>
#include <string>

#include "play/SoundChannels.h"

namespace tessaron {

class OpenAlSound final : public SoundChannels {
public:
    OpenAlSound();
    ~OpenAlSound() override;
    OpenAlSound(const OpenAlSound&) = delete;
    OpenAlSound& operator=(const OpenAlSound&) = delete;

    bool hasDevice() const { return context_ != nullptr; }
    // Files that were read into a buffer, for the checks (a file that could not be read is not).
    int bufferCount() const { return static_cast<int>(buffers_.size()); }

    void setWait(int channel, bool wait) override;
    void setFileName(int channel, const std::string& path) override;
    void command(int channel, const std::string& word) override;
    void refresh(int channel) override;

private:
    unsigned bufferFor(const std::string& path);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::array<unsigned, 3> source_{};
    std::array<bool, 3> open_{};
    std::array<std::string, 3> fileName_;
    std::map<std::string, unsigned> buffers_;  // 0: the file could not be read
};

}  // namespace tessaron
