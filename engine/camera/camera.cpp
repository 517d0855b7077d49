/*
 * Maps points between world, viewport and screen space for an orthographic view. World points pass
 * through viewport space on their way to the screen and back, so the combined conversions only
 * chain two simpler ones. The camera's pose, lens size and screen size are read again on each
 * call, so a moved camera or resized screen needs no refresh.
 */
#include "engine/camera/camera.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
glm::vec2 ScreenSize() {
    const Screen& s = Engine::Current().screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}
} // namespace

Camera* Camera::main() {
    // Checked on every call over the few cameras, so enabling, tagging or destroying one is seen at once.
    for (Camera* c : Engine::Current().cameras())
        if (c->enabled() && !c->destroyPending() && c->gameObject() && c->gameObject()->activeInHierarchy() &&
            c->gameObject()->CompareTag("MainCamera"))
            return c;
    return nullptr;
}

float Camera::aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

int Camera::pixelWidth() const {
    return Engine::Current().screen().width;
}

int Camera::pixelHeight() const {
    return Engine::Current().screen().height;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform* t = transform();
    // Only position and rotation are undone, so the transform's scale does not change the framing.
    const glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // A zero lens size would divide by zero below; the point goes to the view's centre instead,
    // keeping its depth.
    if (halfHeight == 0.0f) return {0.5f, 0.5f, local.z};
    // With size 5 and aspect 2 the half width is 10, so local x 5 gives 0.5 + 5 / 20 = 0.75.
    return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform* t = transform();
    const glm::vec3 local((viewport.x - 0.5f) * 2.0f * orthographicSize * aspect(),
                          (viewport.y - 0.5f) * 2.0f * orthographicSize, viewport.z);
    return t->position() + t->rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = ScreenSize();
    return {size.x > 0.0f ? screen.x / size.x : 0.0f, size.y > 0.0f ? screen.y / size.y : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    // Passing the near plane distance as depth starts the ray there; the direction is the same for
    // every point because the view has no perspective.
    return Ray(ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane)), transform()->forward());
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

} // namespace engine
