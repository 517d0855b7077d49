#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/json/json.h"

namespace Kiln::Core {

// Service components are authored as assets in a resource folder ("Initializers", "AnalyticsProviders"):
// one JSON file each, naming its component type under "component" beside the component's own values.
// The types a build knows are registered here by name.
class ServiceComponentTypes {
public:
    // Adds the component to the object and reads its authored values; throws engine::json::JsonError
    // naming `where` and the field for a malformed asset.
    using Factory = std::function<engine::Component*(
        engine::GameObject& owner, const engine::json::Json& asset, const std::string& where)>;
    struct Entry {
        std::string fullTypeName;
        Factory factory;
    };

    static void Register(const std::string& name, std::string fullTypeName, Factory factory);
    static const Entry* Find(const std::string& name);
};

template <class T>
concept ReadsServiceAsset = requires(T& t, const engine::json::Json& j, const std::string& w) {
    t.ReadAsset(j, w);
};

template <class T>
void RegisterServiceComponent(const std::string& name, std::string fullTypeName) {
    ServiceComponentTypes::Register(
        name, std::move(fullTypeName),
        [](engine::GameObject& owner, const engine::json::Json& asset, const std::string& where) {
            T* component = owner.AddComponent<T>();
            if constexpr (ReadsServiceAsset<T>) component->ReadAsset(asset, where);
            return static_cast<engine::Component*>(component);
        });
}

struct ServiceAsset {
    std::string name;         // the asset's file name, also the name of the made object
    std::string fullTypeName; // "Kiln.Analytics.FirebaseInitializer"
    engine::Component* component = nullptr;
};

// Makes one child object of `parent` per asset of the folder, in name order. An asset that doesn't parse,
// names no known type or holds a wrong value is logged as an error with `logTag`, naming the file and the
// field, and left out.
std::vector<ServiceAsset> InstantiateServiceAssets(const std::string& folder, engine::Transform* parent,
                                                   const std::string& logTag);

} // namespace Kiln::Core
