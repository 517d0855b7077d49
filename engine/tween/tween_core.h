#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/routines/wake_signal.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// What a tween can be killed by besides its target: nothing, a name or a number.
using TweenId = std::variant<std::monostate, std::string, long long>;

namespace detail {

// One tween's settings and progress. Subclasses say what is tweened: Begin() captures the start value
// once the delay is over, Apply() writes the value for a progress of the current loop.
class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() { ended.Raise(); }
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Moves the tween on by `seconds` of its own time (game or unscaled, chosen by the manager).
    void Advance(double seconds);
    // Jumps to the end and completes (Kill(true) / Complete()); a lost target is killed silently instead.
    void CompleteNow();
    void Kill() { End(); }
    // Stops it for good; the routines waiting for it to end are asked again.
    void End() {
        active = false;
        ended.Raise();
    }
    bool TargetLost() const { return targetKey != nullptr && target.expired(); }
    void SetTarget(const Object* object);

    float duration = 0.0f; // seconds of one loop
    float delay = 0.0f;    // seconds before the first loop
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1; // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool relative = false; // end value is an offset from the start value
    TweenId id;
    const Object* targetKey = nullptr;
    std::weak_ptr<const Object> target;
    std::function<void()> onStart, onUpdate, onComplete;

    TweenManager* manager = nullptr; // the manager that runs it and indexes it by target and id
    std::uint64_t order = 0;         // creation order, the order kills run in
    std::int64_t bornFrame = 0;      // a tween starts progressing in the frame after the one that made it
    double age = 0.0;                // own seconds since the first update, delay included
    bool started = false;
    bool active = true;
    bool paused = false;
    WakeSignal ended; // raised when it stops being active, or is gone

protected:
    virtual void Begin() {}
    // `eased` is the ease curve at `linear`, the progress through the current loop in play direction.
    virtual void Apply(float eased, float linear) {
        (void)eased;
        (void)linear;
    }

private:
    bool Start();
    void ApplyAt(long long loopIndex, double progress);
    void Finish();
};

} // namespace detail
} // namespace engine
