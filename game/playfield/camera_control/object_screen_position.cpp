/*
 * Projects a world point to the screen with the scene camera, then converts that screen point into
 * a rectangle's local space with the canvas's camera. LateUpdate applies this to the linked
 * element each frame, after the frame's ordinary updates, so it uses the latest positions. The
 * static overloads give the same conversion without a component.
 */
#include "game/playfield/camera_control/object_screen_position.h"

#include "engine/camera/camera.h"
#include "engine/camera/rect_transform_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

glm::vec2 ObjectScreenPosition::GetObjectAnchoredPosition(const engine::RectTransform& parent,
                                                          const engine::Camera* mainCamera,
                                                          glm::vec3 worldGlobalPosition) {
    const glm::vec2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(mainCamera, worldGlobalPosition);
    const engine::Canvas* root = parent.rootCanvas();
    // The second step needs the canvas's camera, not the scene's; without a root canvas or a
    // camera on it, null is passed on.
    const engine::Camera* canvasCamera = root ? root->worldCamera.get() : nullptr;
    glm::vec2 local{0.0f};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, canvasCamera, local);
    return local;
}

glm::vec2 ObjectScreenPosition::GetObjectAnchoredPosition(const engine::Canvas& canvas,
                                                          const engine::Camera* mainCamera,
                                                          glm::vec3 worldGlobalPosition) {
    const auto* rect = canvas.gameObject()->GetComponent<engine::RectTransform>();
    // A canvas object without a RectTransform yields (0, 0).
    return rect ? GetObjectAnchoredPosition(*rect, mainCamera, worldGlobalPosition) : glm::vec2(0.0f);
}

void ObjectScreenPosition::LateUpdate() {
    engine::RectTransform* element = uiElement.get();
    const engine::Canvas* target = canvas.get();
    if (!element || !target) return;
    const engine::Camera* camera = mainCamera ? mainCamera.get() : engine::Camera::main();
    // The point is relative to the canvas's own rectangle, so the element should sit directly
    // under the canvas; for another parent, use the overload that takes one.
    element->anchoredPosition = GetObjectAnchoredPosition(*target, camera, transform()->position());
}
