#pragma once
#include <limits>
#include <vector>

#include "engine/physics/layer_mask.h"
#include "engine/physics/ray.h"

namespace engine {

class BoxCollider;
class Transform;
class GameObject;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
    GameObject* gameObject() const;
};

// Ray casts against the enabled box colliders of active objects.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider on a layer in `layerMask` that the ray enters within maxDistance; triggers count
    // unless hitTriggers is false. Equal distances go to the collider enabled first.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        bool hitTriggers = true);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kEverything) {
        return Raycast(ray, maxDistance, layerMask, hit);
    }
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kEverything,
                                              bool hitTriggers = true);
};

} // namespace engine
