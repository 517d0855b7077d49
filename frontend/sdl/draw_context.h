#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "engine/ui/rect.h"
#include "frontend/sdl/letterbox.h"
#include "frontend/sdl/painter.h"

namespace frontend {

class FrameDescription;

// Simple shapes drawn in the engine's screen points (pixels, bottom-left origin) through a painter inside
// the letterboxed viewport. Colours are r, g, b, a in 0..1.
class DrawContext {
public:
    DrawContext(Painter& painter, ScreenMapping mapping) : painter_(painter), mapping_(mapping) {}

    Painter& painter() const { return painter_; }
    const ScreenMapping& mapping() const { return mapping_; }
    // Where the draw pass notes what it drew, when someone asked; null otherwise.
    FrameDescription* description() const { return description_; }
    void SetDescription(FrameDescription* description) { description_ = description; }

    void FillRect(const engine::Rect& rect, glm::vec4 color);
    void OutlineRect(const engine::Rect& rect, glm::vec4 color, float thickness = 1.0f);
    // Any four corners in order (a turned box).
    void FillQuad(const glm::vec2 (&corners)[4], glm::vec4 color);
    void Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 fromColor, glm::vec4 toColor);
    void FillCircle(glm::vec2 center, float radius, glm::vec4 color);
    // A pie from 12 o'clock clockwise over `fraction` of the circle.
    void FillPie(glm::vec2 center, float radius, float fraction, glm::vec4 color);
    // A texture over the output pixels a screen rectangle covers.
    void DrawTexture(PaintTexture texture, const engine::Rect& rect, glm::vec4 color);

    // Output pixel rectangle of a screen rectangle.
    PixelRect ToOutput(const engine::Rect& rect) const;
    // Restricts drawing to a screen rectangle (intersected with the viewport); nullopt clears it.
    void SetClip(const std::optional<engine::Rect>& clip);

private:
    PaintVertex Vertex(glm::vec2 screen, glm::vec4 color) const;
    Painter& painter_;
    ScreenMapping mapping_;
    FrameDescription* description_ = nullptr;
};

} // namespace frontend
