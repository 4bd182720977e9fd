// SPDX-License-Identifier: MIT
#pragma once
// The wave channels as the game drives them from the start, with nothing behind them until the
// sound is first switched on: no audio library, no device query, no wave file loaded while
// it is off. Then the real channels are made and take over the channels' state as it stands.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "play/SoundChannels.h"

namespace tessaron {

class LazySound final : public SoundChannels {
public:
    // Makes the real channels; nullptr (no module, no device) leaves the game silent.
    using Factory = std::function<std::unique_ptr<SoundChannels>()>;
    explicit LazySound(Factory make);
    ~LazySound() override;

    void setWait(int channel, bool wait) override;
    void setFileName(int channel, const std::string& path) override;
    void command(int channel, const std::string& word) override;
    void refresh(int channel) override;
    void soundOn() override;

    bool awake() const { return woken_; }
    // Sound was wanted and the real channels could not be made: the game stays silent.
    bool unavailable() const { return woken_ && !real_; }

private:
    struct Channel {
        bool wait = false;
        std::string fileName;
        bool open = false;
        std::string openedFile;  // the name the channel was opened on
    };

    Factory make_;
    bool woken_ = false;
    std::unique_ptr<SoundChannels> real_;
    std::array<Channel, 3> channels_;
};

// The real channels from the sound module beside the program (or in its library folder when
// installed); nullptr when it cannot be loaded.
std::unique_ptr<SoundChannels> loadSoundModule();

}  // namespace tessaron
