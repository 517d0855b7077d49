#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
namespace detail {

// The colliders that are enabled on active objects, in the order they were enabled; ray casts walk this
// instead of every component in the scene.
void RegisterCollider(BoxCollider* collider);
void UnregisterCollider(BoxCollider* collider);
// The live ones, in that order; valid until a collider is enabled or disabled (a ray cast walks it in
// place rather than copying it for every ray).
const std::vector<Ref<BoxCollider>>& LiveColliders();

} // namespace detail
} // namespace engine
