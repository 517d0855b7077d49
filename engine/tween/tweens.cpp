/*
 * Builds tweens and hands them to the current engine's manager, which owns and advances them while
 * the caller gets a weak handle. The To overloads differ only in value type and share one
 * template; DelayedCall uses a bare TweenCore that just runs out its time. A new tween makes no
 * progress until a later frame, so settings chained onto the handle apply before its first step.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine {

namespace {

TweenManager& Manager() {
    return Engine::Current().tweens();
}

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end);
    // A negative duration becomes 0, which Advance() handles without dividing: with a finite loop
    // count the end value is written on the first step after the delay.
    core->duration = std::max(0.0f, duration);
    return Manager().Add(std::move(core));
}

} // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                 float duration) {
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                 float duration) {
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                 float duration) {
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue,
                 float duration) {
    return MakeValueTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    // The base class writes no value. The wait is the duration, not the delay, so loops multiply
    // it: 2 seconds with SetLoops(3) runs the callback once, after 6 seconds.
    auto core = std::make_shared<detail::TweenCore>();
    core->duration = std::max(0.0f, seconds);
    core->ease = Ease::Linear;
    core->unscaled = unscaled;
    // Calling OnComplete() on the returned handle replaces this callback; Kill(true) runs it at
    // once.
    core->onComplete = std::move(callback);
    return Manager().Add(std::move(core));
}

int Tweens::Kill(const Object* target, bool complete) {
    // A null target ends nothing and returns 0.
    return Manager().Kill(target, complete);
}
int Tweens::KillById(const std::string& id, bool complete) {
    return Manager().KillById(TweenId(id), complete);
}
int Tweens::KillById(int id, bool complete) {
    // Widened as in SetId(int), so both sides hold the same variant alternative; the number 7 does
    // not match the text "7".
    return Manager().KillById(TweenId(static_cast<long long>(id)), complete);
}
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return Manager().IsTweening(target);
}
std::size_t Tweens::ActiveCount() {
    return Manager().activeCount();
}

} // namespace engine
