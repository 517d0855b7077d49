#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component_list.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/object.h"
#include "engine/routines/routine.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
struct CastTable;
}

// A behaviour attached to a GameObject. The engine calls the hooks in this order:
// Awake (once, at first activation) -> OnEnable -> Start (before the first Update) -> Update / LateUpdate
// each frame -> OnDisable -> OnDestroy (at the end of the frame in which Destroy was asked for).
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine until its first wait right away, then once per frame as its waits end.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Scheduler bookkeeping: the routines this component started, so they end with it.
    void TrackRoutine(const std::shared_ptr<detail::RoutineState>& state);
    const std::vector<std::weak_ptr<detail::RoutineState>>& trackedRoutines() const { return routines_; }
    void ClearTrackedRoutines() { routines_.clear(); }
    // The concrete type's cast table (ComponentCast); null for a component not added through AddComponent.
    detail::CastTable* castTable() const { return castTable_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentList;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableReported_ = false;              // OnEnable was called and OnDisable not yet
    std::uint8_t frameHooks_ = kAllFrameHooks; // hooks the concrete type overrides (all, when unknown)
    std::size_t listIndex_[ComponentList::kSlotCount] = {};
    detail::CastTable* castTable_ = nullptr;
    std::vector<std::weak_ptr<detail::RoutineState>> routines_;
};

} // namespace engine
