#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace Kiln::FTUE {

// A visual helper a tutorial step puts on screen, pointing from an origin (may be empty) at a target
// object, or at a fixed point when there is no target object.
class GuideBase : public engine::Component {
public:
    engine::Ref<engine::Transform> attachedTransform;
    engine::Ref<engine::Transform> targetTransform;
    glm::vec3 targetPosition{0.0f};
    bool initialized = false;

    virtual void Init(engine::Transform* origin, engine::Transform* target);
    virtual void Init(engine::Transform* origin, const glm::vec3& target);
    // Stops following; the registry destroys the guide's object right after.
    virtual void Dispose() = 0;

    // Where the guide points now: the target object's position while it lives, else the fixed point. A
    // target destroyed meanwhile leaves its last seen position as the fixed point, so nothing jumps.
    glm::vec3 TrackTarget();
};

} // namespace Kiln::FTUE
