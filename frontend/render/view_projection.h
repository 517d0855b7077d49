#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace frontend {

// The camera's world-to-clip matrix for GL: x and y as the camera's viewport points (so a drawn point
// lands exactly where Camera::WorldToScreenPoint says, and taps go where the picture shows), depth
// from the near to the far plane.
glm::mat4 ViewProjection(const engine::Camera& camera);

// An orthographic sun looking along `direction` that sees every point of the box lo..hi.
glm::mat4 SunViewProjection(glm::vec3 direction, glm::vec3 lo, glm::vec3 hi);

} // namespace frontend
