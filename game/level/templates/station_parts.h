#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/json/json.h"

namespace engine {
class GameObject;
class Transform;
class BoxCollider;
} // namespace engine

// Small builders the station factories share.
namespace station_parts {

// A child object at a local position.
engine::GameObject* Child(engine::Transform* parent, const std::string& name, glm::vec3 localPosition = {});
// A box collider on `object`, on the named layer with the tag.
engine::BoxCollider* Collider(engine::GameObject& object, const char* layer, const char* tag,
                              glm::vec3 center, glm::vec3 size, bool isTrigger);
// Reads an optional member: a number, or a vector as [x, y, z]. Throws engine::json::JsonError naming
// `where` and the field when it has the wrong form.
void ReadVec3(const engine::json::Json& obj, const char* key, glm::vec3& out, const std::string& where);

} // namespace station_parts
