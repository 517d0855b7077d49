#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/json/json.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Tunables of one item template, stored as "Items/<name>":
//   {"stackingBounds": {"center": [x, y, z], "size": [x, y, z]}, "scale": [x, y, z],
//    "rotation": [x, y, z] (degrees), "children": [{"name", "position", "rotation", "scale",
//    "collider": {"center", "size"}}]}
// Every member is optional; children are the item's separately shrinking pieces.
struct ItemTemplateDesc {
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
    };
    struct Child {
        std::string name;
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        glm::vec3 scale{1.0f};
        std::optional<Box> collider;
    };
    Box stackingBounds;
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};
    std::vector<Child> children;

    // Throws engine::json::JsonError naming `where` and the field.
    void FromJson(const engine::json::Json& in, const std::string& where);
};

// Builds one item object: root `name` with its stacking box and Item component, then its pieces.
engine::GameObject* BuildItemObject(const std::string& name, const ItemTemplateDesc& desc,
                                    engine::Transform* parent);
// Registers `name` in the engine's templates as an item built from `desc`.
void RegisterItemTemplate(const std::string& name, ItemTemplateDesc desc);
// Registers every item template stored under "Items/" by its resource path ("Items/AppleCrate"), the name
// product definitions give as their item template. Unreadable files are logged and skipped; returns how
// many were registered.
int RegisterItemTemplates();
