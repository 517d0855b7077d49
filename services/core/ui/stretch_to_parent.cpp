/*
 * Adds a RectTransform anchored to the parent's opposite corners with no extra size, so it follows
 * the parent when that resizes.
 */
#include "services/core/ui/stretch_to_parent.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Kiln::Core {

engine::RectTransform* StretchToParent(engine::GameObject* go) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    return rect;
}

} // namespace Kiln::Core
