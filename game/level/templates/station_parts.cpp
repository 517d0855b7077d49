/*
 * Shared building blocks for the station builders: creating a placed child object, giving an
 * object a tagged box collider, and reading an optional vector from JSON.
 */
#include "game/level/templates/station_parts.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"

namespace station_parts {

engine::GameObject* Child(engine::Transform* parent, const std::string& name, glm::vec3 localPosition) {
    engine::GameObject* child = engine::GameObject::Create(name, parent);
    child->transform()->localPosition = localPosition;
    return child;
}

// Overwrites the object's layer and tag besides adding the collider, so use one object per tag.
engine::BoxCollider* Collider(engine::GameObject& object, const char* layer, const char* tag,
                              glm::vec3 center, glm::vec3 size, bool isTrigger) {
    object.layer = engine::LayerMask::NameToLayer(layer);
    object.tag = tag;
    auto* collider = object.AddComponent<engine::BoxCollider>();
    collider->center = center;
    collider->size = size;
    collider->isTrigger = isTrigger;
    return collider;
}

void ReadVec3(const engine::json::Json& obj, const char* key, glm::vec3& out, const std::string& where) {
    std::vector<float> values;
    engine::json::Read(obj, key, values, where);
    // A missing member or an empty array leaves the caller's default in place. Any other length
    // than three throws, so [1, 2] is an error rather than a vector with z left at 0.
    if (values.empty()) return;
    if (values.size() != 3)
        engine::json::ThrowOutOfRange(where + "." + key, "three numbers [x, y, z]", obj.at(key));
    out = {values[0], values[1], values[2]};
}

} // namespace station_parts
