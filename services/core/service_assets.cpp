/*
 * Builds game objects from the JSON assets of a folder, using a registry that maps a component
 * name to a factory. Types have to be registered before InstantiateServiceAssets runs, since it
 * looks each asset's "component" up there. Errors are caught per asset, so a bad one doesn't stop
 * the rest.
 */
#include "services/core/service_assets.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/resources/resources.h"

namespace Kiln::Core {
namespace {

std::map<std::string, ServiceComponentTypes::Entry>& Types() {
    // Built on first use, so registration from another file's static initializers works whatever
    // order they run in.
    static std::map<std::string, ServiceComponentTypes::Entry> types;
    return types;
}

} // namespace

void ServiceComponentTypes::Register(const std::string& name, std::string fullTypeName, Factory factory) {
    // A second registration under the same name replaces the first.
    Types()[name] = Entry{std::move(fullTypeName), std::move(factory)};
}

const ServiceComponentTypes::Entry* ServiceComponentTypes::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

std::vector<ServiceAsset> InstantiateServiceAssets(const std::string& folder, engine::Transform* parent,
                                                   const std::string& logTag) {
    auto& engine = engine::Engine::Current();
    std::vector<ServiceAsset> made;
    for (const std::string& path : engine.resources().ListFolder(folder)) {
        // "Initializers/Ads" gives "Ads". With no slash find_last_of returns npos, and npos + 1
        // wraps to 0, so the whole path becomes the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        std::optional<engine::json::Json> asset = engine.resources().LoadJson(path);
        if (!asset) continue; // not JSON: the resources log names the file
        // Declared outside the try so the handler can destroy an object whose factory threw; it is
        // still null when the error came before Create.
        engine::GameObject* owner = nullptr;
        try {
            if (!asset->is_object()) engine::json::ThrowKindMismatch(path, "object", *asset);
            std::string type;
            engine::json::Read(*asset, "component", type, path);
            const ServiceComponentTypes::Entry* entry = ServiceComponentTypes::Find(type);
            if (!entry)
                throw engine::json::JsonError(engine::json::Field(path, "component") + ": unknown type \"" +
                                              type + "\"");
            owner = engine::GameObject::Create(name, parent);
            engine::Component* component = entry->factory(*owner, *asset, path);
            made.push_back({name, entry->fullTypeName, component});
        } catch (const std::exception& error) {
            if (owner) engine.DestroyImmediate(owner);
            engine.log().Error("{0} {1}", logTag, error.what());
        }
    }
    return made;
}

} // namespace Kiln::Core
