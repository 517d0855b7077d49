#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/engine.h"

namespace engine {

// Steps an engine with fixed frames as fast as the CPU allows; game time and the virtual clocks advance
// with every frame.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double frameSeconds = 1.0 / 60.0)
        : engine_(engine), frameSeconds_(frameSeconds) {}

    void Step(std::int64_t frames = 1) {
        for (std::int64_t i = 0; i < frames; ++i)
            engine_.Step(frameSeconds_);
    }
    // Steps until the condition holds (checked before each frame) or maxFrames ran; true when it held.
    bool StepUntil(const std::function<bool()>& condition, std::int64_t maxFrames = 60 * 60 * 10) {
        for (std::int64_t i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine_.Step(frameSeconds_);
        }
        return condition();
    }
    // Steps frames covering at least `seconds` of real time.
    void StepSeconds(double seconds) {
        const auto frames = static_cast<std::int64_t>(seconds / frameSeconds_ + 0.5);
        Step(frames > 0 ? frames : 1);
    }
    double frameSeconds() const { return frameSeconds_; }

private:
    Engine& engine_;
    double frameSeconds_;
};

} // namespace engine
