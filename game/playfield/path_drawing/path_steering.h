#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// How a follower of a drawn path (a truck, the mascot) steers along it, the same for every follower.
namespace path_steering {

inline constexpr float kWaypointReach = 0.1f;   // a drawn point counts as reached this close
inline constexpr float kDockReach = 0.5f;       // this close to the dock the final approach starts
inline constexpr float kApproachSeconds = 0.6f; // the final approach onto the dock's point
// Arrival is reported this long after the approach starts; the approach goes on meanwhile.
inline constexpr double kArrivalAfterSeconds = 0.2;

// The rotation looking from `from` to `to` (forward +Z, up +Y); `fallback` when they coincide.
glm::quat LookRotation(glm::vec3 from, glm::vec3 to, const glm::quat& fallback);

// One frame of the way to `target`: moves at most speed x dt towards it and turns towards the direction of
// travel by rotationSpeed x dt. Returns where the follower stands now.
glm::vec3 StepTowards(engine::Transform& follower, glm::vec3 target, float speed, float rotationSpeed,
                      float dt);

} // namespace path_steering
