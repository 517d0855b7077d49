#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/physics/ray.h"

namespace engine {

// A box in its object's space (moved, turned and scaled with the object). Its layer and tag are its
// GameObject's; a disabled collider or an inactive object is not hit.
class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;

    struct Hit {
        float distance;
        glm::vec3 point;
        glm::vec3 normal;
    };
    // The ray's entry into the box within maxDistance; a ray starting inside the box does not hit it.
    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
