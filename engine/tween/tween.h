#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/routine.h"
#include "engine/tween/tween_core.h"

namespace engine {

// A weak handle to a running tween. Setters chain (`DOMove(t, p, 1).SetEase(Ease::OutBack).OnComplete(f)`);
// on a finished or killed tween, or an empty handle, every call does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime); // true: real time, runs while the time scale is 0
    Tween& SetId(std::string id);
    Tween& SetId(int id);
    Tween&
    SetTarget(Object* target); // killed with Tweens::Kill(target); killed silently once it is destroyed
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart); // -1 loops forever
    Tween& SetRelative(bool relative = true);          // the end value is an offset from the start
    Tween& OnStart(std::function<void()> callback);    // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);   // after every value change
    Tween& OnComplete(std::function<void()> callback); // once, after the last loop; never when killed

    // Stops the tween where it stands; with `complete` it first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;  // neither finished nor killed
    bool IsPlaying() const; // active and not paused

    // `co_await tween.WaitForCompletion()` resumes the frame after the tween ended, whether it completed or
    // was killed, so a routine never hangs on a killed tween.
    detail::WaitAwaiter WaitForCompletion() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.core_.lock() == b.core_.lock(); }

private:
    std::shared_ptr<detail::TweenCore> Live() const;
    std::weak_ptr<detail::TweenCore> core_;
};

} // namespace engine
