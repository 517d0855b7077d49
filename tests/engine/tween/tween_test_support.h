#pragma once
#include "engine/core/engine.h"

namespace tween_test {

// Steps `frames` frames of `dt` real seconds each.
inline void StepFrames(engine::Engine& engine, int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine.Step(dt);
}

} // namespace tween_test
