/*
 * Builds planes with unit normals and finds where a ray crosses them.
 */
#include "engine/physics/plane.h"

#include <cmath>

namespace engine {

namespace {
glm::vec3 Unit(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 0.0f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
}
} // namespace

// Uses the normalised member, not inNormal; that works because normal is declared before distance.
Plane::Plane(glm::vec3 inNormal, glm::vec3 inPoint)
    : normal(Unit(inNormal)), distance(-glm::dot(normal, inPoint)) {}

Plane::Plane(glm::vec3 inNormal, float d) : normal(Unit(inNormal)), distance(d) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    // From 5 above a floor, straight down: -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

} // namespace engine
