// The shout-out's conversions of world, viewport and widget points onto the focus canvas.
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/guides/shoutout.h"

namespace Kiln::FTUE {

namespace {
// A null canvas means the focus canvas, and without one the scale is 1. A zero component also
// becomes 1, because callers divide by it. Place turns canvas units back into pixels with the
// canvas's scaleFactor, so the two scales have to agree.
glm::vec3 CanvasScale(const engine::Canvas* canvas) {
    if (!canvas) {
        CanvasHighlighter* highlighter = CanvasHighlighter::Instance();
        canvas = highlighter ? highlighter->FocusCanvas() : nullptr;
    }
    const glm::vec3 scale = canvas ? canvas->transform()->localScale : glm::vec3(1.0f);
    return {scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f,
            scale.z != 0.0f ? scale.z : 1.0f};
}

glm::vec3 WorldToScreen(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
}
} // namespace

glm::vec3 Shoutout::FromWorldPos(const glm::vec3& worldPos, float yOffset) {
    return GetScreenPos(worldPos, yOffset, nullptr);
}

glm::vec3 Shoutout::GetScreenPos(const glm::vec3& worldPos, float yOffset,
                                 const engine::Canvas* overrideCanvas) {
    // The offset is added after the division and so is in canvas units: screen y 600 at scale 2
    // with yOffset 50 gives 350.
    return WorldToScreen(worldPos) / CanvasScale(overrideCanvas) + glm::vec3(0.0f, yOffset, 0.0f);
}

// Without a main camera the fractions are multiplied by the screen size, so x 0.5 on a screen 1920
// wide is pixel 960.
glm::vec3 Shoutout::FromViewportPos(const glm::vec3& viewport, float yOffset) {
    const engine::Camera* camera = engine::Camera::main();
    glm::vec3 screen = viewport;
    if (camera) {
        screen = camera->ViewportToScreenPoint(viewport);
    } else {
        const engine::Screen& s = engine::Engine::Current().screen();
        screen = {viewport.x * static_cast<float>(s.width), viewport.y * static_cast<float>(s.height),
                  viewport.z};
    }
    return screen / CanvasScale(nullptr) + glm::vec3(0.0f, yOffset, 0.0f);
}

// Nothing is converted here, so pos must already be in canvas units.
glm::vec3 Shoutout::FromUIPos(const glm::vec3& pos, float yOffset) {
    return pos + glm::vec3(0.0f, yOffset, 0.0f);
}

} // namespace Kiln::FTUE
