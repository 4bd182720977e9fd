// SPDX-License-Identifier: MIT
// The sound module's one entry: the game loads it the first time sound is switched on, so the
// multimedia libraries cost nothing while sound is off.
#include <QtGlobal>

#include "platform/QtSound.h"

extern "C" Q_DECL_EXPORT tessaron::SoundChannels* tessaron_sound_channels() { return new tessaron::QtSound; }
