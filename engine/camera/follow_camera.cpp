/*
 * Moves its object toward a framing point in LateUpdate, easing each camera axis separately, and
 * copies the lens size into the Camera beside it.
 */
#include "engine/camera/follow_camera.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// After `damping` seconds only this fraction of a gap is left.
constexpr float kResidualLog = -4.605170f; // ln(0.01)

// Exponential easing keeps the result independent of the frame rate: with damping 1, one step of
// 0.5 closes 0.9 of the gap and two leave 0.01, as one step of 1 does.
float CatchUp(float damping, float dt) {
    if (damping <= 0.0f) return 1.0f;
    return 1.0f - std::exp(kResidualLog * dt / damping);
}
} // namespace

glm::vec3 FollowCamera::DesiredPosition() const {
    if (!follow) return transform()->position();
    return follow->position() + offset - transform()->forward() * cameraDistance;
}

void FollowCamera::SnapToTarget() {
    transform()->SetPosition(DesiredPosition());
    ApplyLens();
}

void FollowCamera::LateUpdate() {
    // Runs before the early return so lens changes show without a target too.
    ApplyLens();
    if (!follow) return;
    const float dt = static_cast<float>(Engine::Current().time().deltaTime);
    const glm::quat rotation = transform()->rotation();
    const glm::vec3 current = transform()->position();
    // The gap is turned into camera axes so each damping component acts on its own axis.
    const glm::vec3 gap = glm::inverse(rotation) * (DesiredPosition() - current);
    const glm::vec3 step(gap.x * CatchUp(damping.x, dt), gap.y * CatchUp(damping.y, dt),
                         gap.z * CatchUp(damping.z, dt));
    transform()->SetPosition(current + rotation * step);
}

void FollowCamera::ApplyLens() {
    if (auto* camera = gameObject()->GetComponent<Camera>()) camera->orthographicSize = orthographicSize;
}

} // namespace engine
