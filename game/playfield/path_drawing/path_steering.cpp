/*
 * Moves and turns a follower by one frame's share towards a target, without overshooting it.
 */
#include "game/playfield/path_drawing/path_steering.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace path_steering {

glm::quat LookRotation(glm::vec3 from, glm::vec3 to, const glm::quat& fallback) {
    const glm::vec3 direction = to - from;
    // Normalizing a zero vector would give NaN, so coinciding points keep the fallback.
    if (glm::dot(direction, direction) < 1e-12f) return fallback;
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 StepTowards(engine::Transform& follower, glm::vec3 target, float speed, float rotationSpeed,
                      float dt) {
    const glm::vec3 before = follower.position();
    const glm::vec3 toTarget = target - before;
    const float distance = glm::length(toTarget);
    const float step = speed * dt;
    // At speed 2 and dt 0.1 the step is 0.2: a target 0.5 away is approached by 0.4 of the gap,
    // one 0.15 away is reached exactly. A zero distance takes the first branch and is never
    // divided by.
    const glm::vec3 after = distance <= step ? target : before + toTarget * (step / distance);
    follower.SetPosition(after);
    const glm::quat current = follower.rotation();
    // Looks from the old position, since the new one may already be the target. The clamp keeps a
    // long frame from turning past it.
    follower.SetRotation(glm::slerp(current, LookRotation(before, target, current),
                                    std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
    return after;
}

} // namespace path_steering
