#pragma once
#include <functional>

#include "engine/tween/tween.h"
#include "game/items/stacking_config.h"

namespace engine {
class Transform;
}
class Item;

namespace Kiln::Idle::ItemVisualization {

// Flies `item` from where `from` stands now to `to` along the configuration's curves, following `to`
// while it moves (and holding its last placement if it is destroyed on the way). With `fixRotation`
// the item turns into `to`'s rotation as it travels. `landed` runs once the item sits exactly on `to`.
// The flight is registered with the item and ends only by landing, through the item's CompleteFlight
// or KillFlight, or with the item's destruction; killing the transform's tweens leaves it flying.
engine::Tween FlyItem(Item& item, engine::Transform* from, engine::Transform* to, bool fixRotation,
                      StackingConfigPtr config, std::function<void()> landed);

} // namespace Kiln::Idle::ItemVisualization
