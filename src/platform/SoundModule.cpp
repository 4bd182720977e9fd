// SPDX-License-Identifier: MIT
// The sound module's one entry: the game loads it the first time sound is switched on, so the
// audio library costs nothing while sound is off.
#include "platform/OpenAlSound.h"

extern "C" __attribute__((visibility("default"))) tessaron::SoundChannels* tessaron_sound_channels() {
    return new tessaron::OpenAlSound;
}
