#pragma once
#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points, world points and widget rectangles.
class RectTransformUtility {
public:
    // The point of `rect`'s own space (relative to its pivot) under a screen point. Overlay canvases need no
    // camera; a world-space canvas is seen through `camera` (null = its canvas's world camera, else the main
    // camera). False when the point cannot be mapped (no camera, or the view runs along the canvas plane).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                   const Camera* camera, glm::vec2& local);
    // A world point's screen position as `camera` sees it (null = the main camera; the origin without one).
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
    // A widget point in the world: screen pixels (z 0) under an overlay canvas, scene coordinates under a
    // world-space one.
    static glm::vec3 LocalToWorldPoint(const RectTransform& rect, glm::vec2 local);
};

} // namespace engine
