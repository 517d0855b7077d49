/*
 * Adds a typed value to TweenCore's timing. Begin() samples the getter once, and each Apply()
 * blends from that fixed start to the end and passes the result to the setter, overwriting changes
 * made elsewhere meanwhile.
 */
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween_core.h"

namespace engine::detail {

template <class T>
T Interpolate(const T& from, const T& to, float t) {
    // t may leave 0..1 when an ease overshoots: from 10 to 20 at 1.1 gives 21.
    return from + (to - from) * t;
}
inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t) {
    return glm::slerp(from, to, t);
}

template <class T>
T AddOffset(const T& start, const T& offset) {
    return start + offset;
}
// Multiplying on the right turns about the start rotation's own axes.
inline glm::quat AddOffset(const glm::quat& start, const glm::quat& offset) {
    return start * offset;
}

// Tweens any value reached through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void Begin() override {
        start_ = getter_ ? getter_() : T{};
        // Replaces the offset with an absolute end: start 3 and offset 5 store 8. A second run
        // would add the start again.
        if (relative) end_ = AddOffset(start_, end_);
    }
    void Apply(float eased, float) override {
        if (setter_) setter_(Interpolate(start_, end_, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

} // namespace engine::detail
