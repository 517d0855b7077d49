/*
 * Turns JSON item descriptions into spawnable game objects. At registration, each file listed in
 * the items folder is parsed into an ItemTemplateDesc and stored in a factory under its resource
 * path; objects are built only when the engine's templates later call that factory. Parsing
 * reports problems by throwing, and the registration loop catches them per file, so one malformed
 * template does not keep the others from registering.
 */
#include "game/items/item_templates.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "game/items/item.h"

namespace json = engine::json;

namespace {

constexpr const char* kFolder = "Items";

// Leaves `out` untouched when the key is absent or null, so the caller's default stands. A length
// other than three throws before `out` is assigned: [1, 2] is an error, not (1, 2, 0).
void ReadVector(const json::Json& in, const char* key, glm::vec3& out, const std::string& where) {
    if (!in.contains(key) || in.at(key).is_null()) return;
    std::vector<float> values;
    json::Read(in, key, values, where);
    if (values.size() != 3)
        throw json::JsonError(json::Field(where, key) + ": expected 3 numbers, got " +
                              std::to_string(values.size()));
    out = {values[0], values[1], values[2]};
}

// Center and size are each optional, so an empty object keeps the defaults, a unit cube at the
// origin. A zero size passes. `out` may already be changed when a negative size throws, so callers
// pass an object they can discard.
void ReadBox(const json::Json& in, const std::string& where, ItemTemplateDesc::Box& out) {
    if (!in.is_object()) throw json::JsonError(where + ": expected object, got " + json::KindName(in));
    ReadVector(in, "center", out.center, where);
    ReadVector(in, "size", out.size, where);
    if (out.size.x < 0.0f || out.size.y < 0.0f || out.size.z < 0.0f)
        throw json::JsonError(json::Field(where, "size") + ": sizes must not be negative");
}

glm::quat FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

} // namespace

// Reads into a fresh description, not a copy of this one, so members missing from the JSON return
// to their defaults whatever this object held before. Assigning only at the end means a throw
// leaves this object unchanged.
void ItemTemplateDesc::FromJson(const json::Json& in, const std::string& where) {
    if (!in.is_object()) throw json::JsonError(where + ": expected object, got " + json::KindName(in));
    ItemTemplateDesc read;
    if (in.contains("stackingBounds") && !in.at("stackingBounds").is_null())
        ReadBox(in.at("stackingBounds"), json::Field(where, "stackingBounds"), read.stackingBounds);
    ReadVector(in, "scale", read.scale, where);
    ReadVector(in, "rotation", read.rotation, where);
    if (in.contains("children") && !in.at("children").is_null()) {
        const json::Json& list = in.at("children");
        const std::string at = json::Field(where, "children");
        if (!list.is_array()) throw json::JsonError(at + ": expected array, got " + json::KindName(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string childAt = json::Element(at, i);
            if (!list[i].is_object())
                throw json::JsonError(childAt + ": expected object, got " + json::KindName(list[i]));
            Child child;
            // Fallback set before the name is read; the index counts named children too, so an
            // unnamed third child becomes "Piece2".
            child.name = "Piece" + std::to_string(i);
            json::Read(list[i], "name", child.name, childAt);
            ReadVector(list[i], "position", child.position, childAt);
            ReadVector(list[i], "rotation", child.rotation, childAt);
            ReadVector(list[i], "scale", child.scale, childAt);
            // An absent or null collider gives the piece no BoxCollider at all, while {} gives it
            // a unit box.
            if (list[i].contains("collider") && !list[i].at("collider").is_null()) {
                Box box;
                ReadBox(list[i].at("collider"), json::Field(childAt, "collider"), box);
                child.collider = box;
            }
            read.children.push_back(std::move(child));
        }
    }
    *this = std::move(read);
}

engine::GameObject* BuildItemObject(const std::string& name, const ItemTemplateDesc& desc,
                                    engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->localScale = desc.scale;
    go->transform()->localRotation = FromEuler(desc.rotation);
    auto* bounds = go->AddComponent<engine::BoxCollider>();
    bounds->center = desc.stackingBounds.center;
    bounds->size = desc.stackingBounds.size;
    std::vector<engine::Transform*> pieces;
    for (const ItemTemplateDesc::Child& child : desc.children) {
        engine::GameObject* piece = engine::GameObject::Create(child.name, go->transform());
        piece->transform()->localPosition = child.position;
        piece->transform()->localRotation = FromEuler(child.rotation);
        piece->transform()->localScale = child.scale;
        if (child.collider) {
            auto* collider = piece->AddComponent<engine::BoxCollider>();
            collider->center = child.collider->center;
            collider->size = child.collider->size;
        }
        pieces.push_back(piece->transform());
    }
    auto* item = go->AddComponent<Item>();
    item->_stackingBounds = bounds;
    item->_childObjects = std::move(pieces);
    // Called last, when _childObjects is filled and each piece already has its authored position,
    // rotation and scale.
    item->CaptureChildPlacements();
    return go;
}

void RegisterItemTemplate(const std::string& name, ItemTemplateDesc desc) {
    // The factory keeps its own copies of the name and description, since it runs after this
    // function's arguments are gone.
    engine::Engine::Current().templates().Register(name,
                                                   [name, desc = std::move(desc)](engine::Transform* parent) {
                                                       return BuildItemObject(name, desc, parent);
                                                   });
}

int RegisterItemTemplates() {
    auto& engine = engine::Engine::Current();
    int registered = 0;
    for (const std::string& path : engine.resources().ListFolder(kFolder)) {
        const auto text = engine.resources().LoadJson(path);
        if (!text) continue; // the resources log why
        try {
            ItemTemplateDesc desc;
            desc.FromJson(*text, path);
            RegisterItemTemplate(path, std::move(desc));
            ++registered;
        } catch (const std::exception& e) {
            engine.log().Error("Item template skipped: {0}", e.what());
        }
    }
    return registered;
}
