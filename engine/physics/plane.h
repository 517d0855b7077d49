#pragma once
#include <glm/glm.hpp>

#include "engine/physics/ray.h"

namespace engine {

// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(glm::vec3 inNormal, glm::vec3 inPoint);
    Plane(glm::vec3 inNormal, float d);

    float GetDistanceToPoint(glm::vec3 point) const { return glm::dot(normal, point) + distance; }
    // Where the ray crosses the plane. False when it runs parallel or the plane lies behind its origin;
    // `enter` is then 0 (parallel) or the negative distance behind.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
