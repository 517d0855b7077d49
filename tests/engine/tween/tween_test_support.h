#pragma once
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace tween_test {

// Steps `frames` frames of `dt` real seconds each.
inline void StepFrames(engine::Engine& engine, int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine.Step(dt);
}

// A linear float tween on `value`, the plain subject most timing tests need.
inline engine::Tween FloatTween(float& value, float end, float duration) {
    return engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
}

} // namespace tween_test
