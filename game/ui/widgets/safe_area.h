#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/rect.h"

namespace engine {
class RectTransform;
}

// Keeping panels on the part of the screen the player can see (free of notches and rounded corners).
namespace safe_area {

// The screen's safe area in the own space of `space` (a widget's parent, to place the widget in it).
engine::Rect InSpaceOf(const engine::RectTransform& space);
// The largest scale, at most 1, at which a box of `size` fits in `area` with `margin` left on each side.
float FitScale(glm::vec2 size, const engine::Rect& area, float margin);
// The box moved by as little as possible to lie in `area` with `margin` on each side (centred where the
// area is too small for it).
engine::Rect MoveInside(const engine::Rect& box, const engine::Rect& area, float margin);

} // namespace safe_area
