#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/engine.h"

// Helpers for tests that drive a headless engine frame by frame at 60 frames a second.
namespace game_testing {

inline void StepFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i)
        engine.Step();
}

inline void StepSeconds(engine::Engine& engine, double seconds) {
    StepFrames(engine, static_cast<int>(std::ceil(seconds * 60.0)));
}

// Steps until the condition holds; false when it did not within `maxSeconds`.
inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& condition, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
        if (condition()) return true;
        engine.Step();
    }
    return condition();
}

// Every object of the type, hidden ones too, in the order of their grid index.
template <class T>
std::vector<T*> ByGridIndex() {
    std::vector<T*> found = engine::Engine::Current().FindObjectsOfType<T>(true);
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->index < b->index; });
    return found;
}

} // namespace game_testing
