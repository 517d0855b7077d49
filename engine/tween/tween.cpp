/*
 * Forwards chained calls to the tween state behind a weak handle. Each setter first locks that
 * state through Live(), so an ended tween or an empty handle falls through and the handle still
 * returns itself for chaining. Id and target changes go through TweenManager, because its lookup
 * tables have to follow them.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// The manager may own an ended tween until its next update, so a successful lock alone does not
// mean the tween still runs.
std::shared_ptr<detail::TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && core->active ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live()) c->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto c = Live()) c->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto c = Live()) c->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (auto c = Live()) TweenManager::ChangeId(*c, TweenId(std::move(id)));
    return *this;
}
Tween& Tween::SetId(int id) {
    if (auto c = Live()) TweenManager::ChangeId(*c, TweenId(static_cast<long long>(id)));
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto c = Live()) TweenManager::ChangeTarget(*c, target);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Live()) {
        // Any negative count becomes -1 and 0 becomes 1: -5 is stored as -1, and a finite count
        // leaves loops - 1 usable as the last loop's index.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // The start step reads this flag once to turn the offset into an end value, so it is frozen
    // from then on.
    if (auto c = Live(); c && !c->started) c->relative = relative;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto c = Live()) c->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = Live()) c->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto c = Live()) c->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Live();
    if (!c) return;
    if (complete)
        c->CompleteNow();
    else
        c->Kill();
}

void Tween::Pause() {
    if (auto c = Live()) c->paused = true;
}
void Tween::Play() {
    if (auto c = Live()) c->paused = false;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}
bool Tween::IsPlaying() const {
    auto c = Live();
    return c && !c->paused;
}

detail::WaitAwaiter Tween::WaitForCompletion() const {
    auto running = core_.lock();
    if (!running) return NextFrame();
    // Asked when the tween ends (or is gone), not every frame.
    return WaitUntil(
        [core = core_] {
            // The captured weak pointer keeps a waiting routine from owning the tween; one that is
            // already destroyed counts as ended.
            auto c = core.lock();
            return !c || !c->active;
        },
        running->ended);
}

} // namespace engine
