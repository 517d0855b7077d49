/*
 * Stores a guide's origin and target and answers where the target is now.
 */
#include "tutorial/guides/guide_base.h"

#include "engine/core/game_object.h"

namespace Kiln::FTUE {

void GuideBase::Init(engine::Transform* origin, engine::Transform* target) {
    attachedTransform = origin;
    targetTransform = target;
    if (target) targetPosition = target->position();
    initialized = true;
}

void GuideBase::Init(engine::Transform* origin, const glm::vec3& target) {
    attachedTransform = origin;
    // Without this, an object target from an earlier Init would overwrite the fixed point in
    // TrackTarget.
    targetTransform = nullptr;
    targetPosition = target;
    initialized = true;
}

glm::vec3 GuideBase::TrackTarget() {
    if (targetTransform) targetPosition = targetTransform->position();
    return targetPosition;
}

} // namespace Kiln::FTUE
