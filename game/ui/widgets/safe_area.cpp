/*
 * Geometry for keeping a box on the visible screen: InSpaceOf gives the area in a widget's space,
 * FitScale how far a box must shrink, MoveInside where it then goes.
 */
#include "game/ui/widgets/safe_area.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

namespace safe_area {

engine::Rect InSpaceOf(const engine::RectTransform& space) {
    const engine::Rect screen = engine::Engine::Current().screen().safeArea();
    const glm::vec2 a = space.ScreenToLocal(screen.min);
    const glm::vec2 b = space.ScreenToLocal(screen.max());
    // The mapping may flip an axis, so the corners are put back in order.
    return {glm::min(a, b), glm::abs(b - a)};
}

float FitScale(glm::vec2 size, const engine::Rect& area, float margin) {
    // Floored at zero, so margins wider than the area give scale 0, not a negative one.
    const glm::vec2 room = glm::max(area.size - glm::vec2(2.0f * margin), glm::vec2(0.0f));
    float scale = 1.0f;
    if (size.x > room.x && size.x > 0.0f) scale = std::min(scale, room.x / size.x);
    if (size.y > room.y && size.y > 0.0f) scale = std::min(scale, room.y / size.y);
    return scale;
}

engine::Rect MoveInside(const engine::Rect& box, const engine::Rect& area, float margin) {
    engine::Rect moved = box;
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = area.min[axis] + margin;
        const float hi = area.max()[axis] - margin - box.size[axis];
        // With area 0 to 100, margin 10 and size 30, the range is 10 to 60 and a box at 75 moves
        // to 60. Size 90 gives hi = 0, below lo, so it is centred at 5.
        moved.min[axis] =
            hi < lo ? area.center()[axis] - box.size[axis] * 0.5f : std::clamp(box.min[axis], lo, hi);
    }
    return moved;
}

} // namespace safe_area
