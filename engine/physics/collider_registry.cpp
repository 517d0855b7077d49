/*
 * Keeps enabled colliders in one shared list of weak references, appended as they register.
 * Unregistering and LiveColliders both drop entries whose collider has died.
 */
#include "engine/physics/collider_registry.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/core/static_resets.h"
#include "engine/physics/box_collider.h"

namespace engine::detail {

namespace {
// Weak references: an engine torn down mid-test leaves no dangling entry behind.
std::vector<Ref<BoxCollider>>& Registry() {
    static std::vector<Ref<BoxCollider>> registry;
    // A static initializer runs once, so the reset is registered on first use and not on every
    // call.
    static const bool resetRegistered = [] {
        RegisterStaticReset([] { registry.clear(); });
        return true;
    }();
    (void)resetRegistered;
    return registry;
}
} // namespace

void RegisterCollider(BoxCollider* collider) {
    auto& r = Registry();
    // A collider already listed keeps its place, so ray casts don't meet it twice.
    if (std::find(r.begin(), r.end(), collider) == r.end()) r.emplace_back(collider);
}

void UnregisterCollider(BoxCollider* collider) {
    auto& r = Registry();
    std::erase_if(r, [collider](const Ref<BoxCollider>& c) { return !c || c.get() == collider; });
}

const std::vector<Ref<BoxCollider>>& LiveColliders() {
    auto& r = Registry();
    std::erase_if(r, [](const Ref<BoxCollider>& c) { return !c; });
    return r;
}

} // namespace engine::detail
