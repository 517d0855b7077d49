/*
 * Maps points between the screen, the world and a widget's own space, branching on whether the
 * widget's root canvas is in world space. Without a world-space canvas, the widget's own screen
 * mapping does the work. With one, a screen point becomes a line cast onto the canvas plane, and
 * the hit goes to canvas space and then to the widget's.
 */
#include "engine/camera/rect_transform_utility.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/plane.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Null covers both a missing root canvas and one in another render mode; callers then use the
// screen mapping.
const Canvas* WorldCanvas(const RectTransform& rect) {
    const Canvas* root = rect.rootCanvas();
    return root && root->renderMode == RenderMode::WorldSpace ? root : nullptr;
}
} // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec2& local) {
    const Canvas* world = WorldCanvas(rect);
    if (!world) {
        local = rect.ScreenToLocal(screen);
        return true;
    }
    if (!camera) camera = world->worldCamera ? world->worldCamera.get() : Camera::main();
    // On failure `local` keeps what the caller had in it.
    if (!camera) return false;
    const Transform* canvasTransform = world->transform();
    const Ray ray = camera->ScreenPointToRay(screen);
    // Cast from far behind the near plane so canvases between the camera and its near plane still map.
    const Ray line(ray.origin - ray.direction * camera->farClipPlane, ray.direction);
    const Plane plane(canvasTransform->forward(), canvasTransform->position());
    float enter = 0.0f;
    if (!plane.Raycast(line, enter)) return false;
    // The hit lies on the canvas plane, so its canvas-space z carries nothing and is dropped.
    const glm::vec3 canvasPoint = canvasTransform->InverseTransformPoint(line.GetPoint(enter));
    local = rect.CanvasToLocal(glm::vec2(canvasPoint));
    return true;
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) camera = Camera::main();
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

glm::vec3 RectTransformUtility::LocalToWorldPoint(const RectTransform& rect, glm::vec2 local) {
    if (const Canvas* world = WorldCanvas(rect))
        return world->transform()->TransformPoint(glm::vec3(rect.LocalToCanvas(local), 0.0f));
    return glm::vec3(rect.LocalToScreen(local), 0.0f);
}

} // namespace engine
