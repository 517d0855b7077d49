#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine::detail {

namespace {
// Durations arrive as floats (0.3f is a little above 0.3) and frame times are summed in doubles; without
// some slack a tween would often end one frame after a routine waiting the same seconds.
constexpr double kTimeSlack = 1e-6;
} // namespace

void TweenCore::SetTarget(const Object* object) {
    targetKey = object;
    target = object ? std::weak_ptr<const Object>(object->weak_from_this()) : std::weak_ptr<const Object>();
}

bool TweenCore::Start() {
    started = true;
    Begin();
    if (onStart) {
        auto callback = std::move(onStart); // may replace the tween's callbacks while it runs
        onStart = nullptr;
        callback();
    }
    return active;
}

void TweenCore::ApplyAt(long long loopIndex, double progress) {
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float linear = static_cast<float>(backwards ? 1.0 - progress : progress);
    Apply(EvaluateEase(ease, linear), linear);
}

void TweenCore::Finish() {
    End();
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

void TweenCore::Advance(double seconds) {
    if (!active || paused) return;
    if (TargetLost()) {
        End(); // the target is gone: no value to write, no completion
        return;
    }
    age += seconds;
    if (age + kTimeSlack < delay) return;
    if (!started && !Start()) return;

    const double local = std::max(0.0, age - delay);
    long long loopIndex = 0;
    double progress = 1.0;
    bool finished = false;
    if (duration <= 0.0f) {
        finished = loops >= 0;
        loopIndex = loops > 0 ? loops - 1 : 0;
    } else {
        const double done = std::floor((local + kTimeSlack) / duration);
        if (loops >= 0 && done >= loops) {
            finished = true;
            loopIndex = loops - 1;
        } else {
            loopIndex = static_cast<long long>(done);
            progress = std::clamp((local - done * duration) / duration, 0.0, 1.0);
        }
    }
    ApplyAt(loopIndex, progress);
    if (!active) return; // a setter may kill its own tween
    if (onUpdate) {
        auto callback = onUpdate;
        callback();
        if (!active) return;
    }
    if (finished) Finish();
}

void TweenCore::CompleteNow() {
    if (!active) return;
    if (TargetLost()) {
        End();
        return;
    }
    if (!started && !Start()) return;
    ApplyAt(loops > 0 ? loops - 1 : 0, 1.0);
    if (!active) return;
    Finish();
}

} // namespace engine::detail
