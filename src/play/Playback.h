#pragma once
// Playback of the step script, one timer tick at a time, with the cues and the scoring.
#include "engine/Game.h"
#include "play/Sound.h"

namespace tessaron {

// n collisions in one chain score n x (n + 1) / 2.
constexpr int32_t ChainPoints(int32_t collisions) { return collisions * (collisions + 1) / 2; }

enum class StepKind { Pair, FaceHit, Collision, LastVacate };

// How the tick treats step k of the script (k < StepCount): a vacate step followed by a move
// step shows as one pair; a face step hurts; any other vacate step is a collision unless it is
// the last step (a tile that left the board).
StepKind classifyStep(const StepScript& s, int k);

// The points the playback of the whole script adds (0 for a chain into the face).
int32_t ScriptPoints(const StepScript& s);

// Only when Sound is -1: "STOP" to the three channels, then "PREV" and "PLAY" on the cue's.
void PlayCue(Game& g, SoundChannels& sound, int channel);

// One tick of TimTimer.
void TimerTick(Game& g, SoundChannels& sound);

}  // namespace tessaron
