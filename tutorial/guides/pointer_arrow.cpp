/*
 * Sets the arrow's root on its target in Init and lifts the floater in its local space, so the
 * per-frame loop moves only the root and the lift is kept.
 */
#include "tutorial/guides/pointer_arrow.h"

#include "engine/core/game_object.h"
#include "tutorial/guides/motion/simple_float.h"

namespace Kiln::FTUE {

void PointerArrow::Init(engine::Transform* origin, engine::Transform* target) {
    GuideBase::Init(origin, target);
    transform()->SetPosition(TrackTarget());
    RaiseFloater();
    if (!_update.running()) _update = StartRoutine(Follow());
}

void PointerArrow::Init(engine::Transform* origin, const glm::vec3& target) {
    GuideBase::Init(origin, target);
    transform()->SetPosition(target);
    RaiseFloater();
}

void PointerArrow::Dispose() {
    if (_update) StopRoutine(_update);
    _update = {};
}

// Adds to the current local position along the floater's own up axis, so yOffset must be set
// before Init and every call lifts it further.
void PointerArrow::RaiseFloater() {
    if (!_floater) return;
    engine::Transform* floater = _floater->transform();
    floater->localPosition += floater->localRotation * glm::vec3(0.0f, yOffset, 0.0f);
}

engine::Routine PointerArrow::Follow() {
    for (;;) {
        co_await engine::NextFrame();
        transform()->SetPosition(TrackTarget());
    }
}

} // namespace Kiln::FTUE
