// SPDX-License-Identifier: MIT
#include "engine/Script.h"

namespace tessaron {

StepKind classifyStep(const StepScript& s, int k) {
    if (s.StepCode[k] == TileEmpty && k + 1 < s.StepCount && s.StepCode[k + 1] < TileEmpty)
        return StepKind::Pair;
    if (s.StepCode[k] == TileFace) return StepKind::FaceHit;
    return k < s.StepCount - 1 ? StepKind::Collision : StepKind::LastVacate;
}

int32_t ScriptPoints(const StepScript& s) {
    int32_t count = 0;
    for (int k = 0; k < s.StepCount; ++k) {
        switch (classifyStep(s, k)) {
            case StepKind::Pair: ++k; break;
            case StepKind::FaceHit: count = 0; break;
            case StepKind::Collision: ++count; break;
            case StepKind::LastVacate: break;
        }
    }
    return ChainPoints(count);
}

}  // namespace tessaron
