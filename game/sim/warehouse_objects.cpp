#include "game/sim/warehouse_objects.h"

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "game/actors/truck.h"
#include "game/items/item.h"
#include "game/stations/grid_object_delivery.h"

namespace {

enum class Kind : std::uint8_t { kOther, kTruck, kItem, kStation };

Kind Classify(engine::Component& component) {
    if (dynamic_cast<Truck*>(&component)) return Kind::kTruck;
    if (dynamic_cast<Item*>(&component)) return Kind::kItem;
    if (dynamic_cast<GridObjectDelivery*>(&component)) return Kind::kStation;
    return Kind::kOther;
}

// What each concrete component type is to the warehouse, worked out by the casts once per type: the kind
// follows from the type alone. A flat table keyed by the type's identity, as a component list holds
// thousands of entries of a few dozen types.
class KindTable {
public:
    Kind Of(engine::Component& component) {
        const std::type_info* type = &typeid(component);
        std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
        for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
            Entry& entry = entries_[slot];
            if (entry.type == type) return entry.kind;
            if (!entry.type) {
                entry = {type, Classify(component)};
                return entry.kind;
            }
        }
        return Classify(component); // more types than slots: asked each time
    }

private:
    static constexpr std::size_t kSlots = 1024; // a power of two
    struct Entry {
        const std::type_info* type = nullptr;
        Kind kind = Kind::kOther;
    };
    std::array<Entry, kSlots> entries_{};
};

} // namespace

WarehouseObjects FindWarehouseObjects() {
    static KindTable kinds;
    WarehouseObjects found;
    for (engine::Component* component : engine::Engine::Current().FindObjectsOfType<engine::Component>(true))
        switch (kinds.Of(*component)) {
        case Kind::kTruck:
            found.trucks.push_back(static_cast<Truck*>(component));
            break;
        case Kind::kItem:
            found.items.push_back(static_cast<Item*>(component));
            break;
        case Kind::kStation:
            found.stations.push_back(static_cast<GridObjectDelivery*>(component));
            break;
        case Kind::kOther:
            break;
        }
    return found;
}
