/*
 * Keeps a component's enabled state and hands its routines to the current engine's scheduler;
 * enableReported_ pairs OnEnable with OnDisable, whether SetEnabled or the engine calls them.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyPending();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, the flag is just recorded; Engine::AwakeAndEnable
    // reads it later.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enableReported_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable.
        enableReported_ = true;
        OnEnable();
    } else if (!enabled && enableReported_) {
        enableReported_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending()) {
        Engine::Current().log().Error("Routine couldn't be started because the game object '{0}' is inactive",
                                      gameObject_ ? gameObject_->name() : std::string("?"));
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(this);
}

void Component::TrackRoutine(const std::shared_ptr<detail::RoutineState>& state) {
    // From 16 entries on, an add first sweeps out the expired ones; 16 live ones all stay and the
    // list grows to 17.
    if (routines_.size() >= 16) std::erase_if(routines_, [](auto& w) { return w.expired(); });
    routines_.push_back(state);
}

} // namespace engine
