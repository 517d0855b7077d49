#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/palette.h"

namespace frontend {

// Projects world points to screen points through a camera, and draws flat shapes on the ground with it.
struct GroundProjector {
    const engine::Camera& camera;

    glm::vec2 operator()(glm::vec3 world) const { return glm::vec2(camera.WorldToScreenPoint(world)); }
    // How many screen pixels one world unit spans.
    float pixelsPerUnit() const {
        const float h = static_cast<float>(engine::Engine::Current().screen().height);
        return camera.orthographicSize > 0.0f ? h / (2.0f * camera.orthographicSize) : 1.0f;
    }
    // A box on the ground around `center` in `transform`'s space, half sizes along its x and z; a fully
    // transparent outline draws none. Returns the box's bounds on screen.
    engine::Rect Box(DrawContext& dc, const engine::Transform& transform, glm::vec3 center, glm::vec2 half,
                     glm::vec4 fill, glm::vec4 outline = palette::kOutline, float outlineWidth = 1.0f) const {
        const glm::vec2 corners[4] = {
            (*this)(transform.TransformPoint(center + glm::vec3(-half.x, 0.0f, -half.y))),
            (*this)(transform.TransformPoint(center + glm::vec3(half.x, 0.0f, -half.y))),
            (*this)(transform.TransformPoint(center + glm::vec3(half.x, 0.0f, half.y))),
            (*this)(transform.TransformPoint(center + glm::vec3(-half.x, 0.0f, half.y))),
        };
        dc.FillQuad(corners, fill);
        if (outline.a > 0.0f)
            for (int i = 0; i < 4; ++i)
                dc.Line(corners[i], corners[(i + 1) % 4], outlineWidth, outline, outline);
        glm::vec2 lo = corners[0], hi = corners[0];
        for (const glm::vec2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        return {lo, hi - lo};
    }
};

} // namespace frontend
