#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;

// A camera rig: keeps its object (the camera) framing a target, `cameraDistance` back along its own view
// direction from the target's position plus `offset`, without turning it. Damping eases the catch-up per
// camera axis (right, up, forward): roughly the seconds of game time to close most of a gap; 0 is rigid.
// The rig owns the lens: each frame its orthographicSize goes into the Camera on the same object.
class FollowCamera : public Component {
public:
    Ref<Transform> follow;
    glm::vec3 offset{0.0f};
    float cameraDistance = 10.0f;
    glm::vec3 damping{1.0f};
    float orthographicSize = 5.0f;

    // Where the camera would sit with no damping; its current position when nothing is followed.
    glm::vec3 DesiredPosition() const;
    // Jumps onto the target at once (the first frame does this too).
    void SnapToTarget();

    void Start() override { SnapToTarget(); }
    void LateUpdate() override;

private:
    void ApplyLens();
};

} // namespace engine
