#include "frontend/sdl/panel_face.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/draw_context.h"

namespace frontend {

namespace {
glm::vec4 Shade(glm::vec4 color, float by) {
    return {glm::clamp(glm::vec3(color) * by, glm::vec3(0.0f), glm::vec3(1.0f)), color.a};
}

} // namespace

// A cross of two rectangles and a disc in each corner.
void FillRounded(DrawContext& dc, const engine::Rect& box, float r, glm::vec4 color) {
    if (box.size.x <= 0.0f || box.size.y <= 0.0f) return;
    r = std::min({r, box.size.x * 0.5f, box.size.y * 0.5f});
    dc.FillRect({{box.min.x + r, box.min.y}, {box.size.x - 2.0f * r, box.size.y}}, color);
    dc.FillRect({{box.min.x, box.min.y + r}, {r, box.size.y - 2.0f * r}}, color);
    dc.FillRect({{box.max().x - r, box.min.y + r}, {r, box.size.y - 2.0f * r}}, color);
    for (const glm::vec2 c : {box.min + glm::vec2(r), glm::vec2(box.max().x - r, box.min.y + r),
                              box.max() - glm::vec2(r), glm::vec2(box.min.x + r, box.max().y - r)})
        dc.FillCircle(c, r, color);
}

void DrawPanelFace(DrawContext& dc, const engine::Rect& box, glm::vec4 color, bool button) {
    const float side = std::min(box.size.x, box.size.y);
    const engine::Screen& screen = engine::Engine::Current().screen();
    // A bar across the whole screen (the HUD's top bar, the splash) meets the screen's edges square.
    const bool fullWidth = box.size.x >= 0.95f * static_cast<float>(screen.width);
    if (color.a < 1.0f || side < 24.0f || fullWidth) {
        dc.FillRect(box, color);
        return;
    }
    const float r = std::min(14.0f, side * 0.22f);
    // Screen points run bottom-up: the lip is at min.y, the light at the top.
    const float lip = button ? std::min(5.0f, side * 0.1f) : 0.0f;
    if (lip > 0.0f) FillRounded(dc, box, r, Shade(color, 0.72f));
    const engine::Rect face{{box.min.x, box.min.y + lip}, {box.size.x, box.size.y - lip}};
    FillRounded(dc, face, r, color);
    if (!button) return;
    const float band = face.size.y * 0.42f;
    const engine::Rect light{{face.min.x + r * 0.6f, face.max().y - band},
                             {face.size.x - r * 1.2f, band - r * 0.35f}};
    if (light.size.x > 0.0f && light.size.y > 0.0f) dc.FillRect(light, {1.0f, 1.0f, 1.0f, 0.1f});
}

} // namespace frontend
