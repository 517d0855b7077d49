#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// Maps a widget's own space into its root canvas's space: canvasPoint = offset + scale * local; `rect` is
// the widget's rectangle in its own space.
struct UiSpace {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    Rect rect;
};

// The space of `go`, laid out from the outermost canvas above it (returned in rootOut, null when none).
UiSpace UiSpaceOf(const GameObject& go, const Canvas** rootOut = nullptr);
// The space of `child` inside its parent's space: what a walk down a canvas's tree carries along.
UiSpace ChildUiSpace(const UiSpace& parent, const GameObject& child);
// The same with the child's layout already found (its first RectTransform; null when it has none).
UiSpace ChildUiSpace(const UiSpace& parent, const GameObject& child, const RectTransform* layout);
// The screen rectangle of the space's rect under its outermost canvas `root`.
Rect ScreenRectOf(const UiSpace& space, const Canvas* root);

} // namespace engine
