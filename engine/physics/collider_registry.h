#pragma once
#include <vector>

namespace engine {
class BoxCollider;
namespace detail {

// The colliders that are enabled on active objects, in the order they were enabled; ray casts walk this
// instead of every component in the scene.
void RegisterCollider(BoxCollider* collider);
void UnregisterCollider(BoxCollider* collider);
std::vector<BoxCollider*> LiveColliders();

} // namespace detail
} // namespace engine
