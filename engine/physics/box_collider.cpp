#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider_registry.h"

namespace engine {

std::optional<BoxCollider::Hit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    // The transform keeps its inverse while it stands still, as most colliders do: a ray over a big
    // warehouse inverts only the matrices that moved.
    const glm::mat4 toLocal = transform()->worldToLocalMatrix();
    // Direction not renormalized in local space, so the ray parameter stays a world distance.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center - glm::abs(size) * 0.5f;
    const glm::vec3 hi = center + glm::abs(size) * 0.5f;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
            continue;
        }
        float t0 = (lo[a] - o[a]) / d[a];
        float t1 = (hi[a] - o[a]) / d[a];
        float sign = -1.0f; // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = a;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return std::nullopt;
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = enterSign;
    const glm::vec3 normal =
        glm::normalize(glm::vec3(glm::transpose(toLocal) * glm::vec4(localNormal, 0.0f)));
    return Hit{enter, ray.GetPoint(enter), normal};
}

void BoxCollider::OnEnable() {
    detail::RegisterCollider(this);
}

void BoxCollider::OnDisable() {
    detail::UnregisterCollider(this);
}

} // namespace engine
