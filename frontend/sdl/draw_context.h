#pragma once
#include <SDL.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "engine/ui/rect.h"
#include "frontend/sdl/letterbox.h"

namespace frontend {

class FrameDescription;

// Simple shapes drawn in the engine's screen points (pixels, bottom-left origin) onto an SDL renderer
// inside the letterboxed viewport. Colours are r, g, b, a in 0..1.
class DrawContext {
public:
    DrawContext(SDL_Renderer* renderer, ScreenMapping mapping) : renderer_(renderer), mapping_(mapping) {}

    SDL_Renderer* renderer() const { return renderer_; }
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

    // Output pixel rectangle of a screen rectangle.
    SDL_Rect ToOutput(const engine::Rect& rect) const;
    // Restricts drawing to a screen rectangle (intersected with the viewport); nullopt clears it.
    void SetClip(const std::optional<engine::Rect>& clip);

private:
    SDL_Vertex Vertex(glm::vec2 screen, glm::vec4 color) const;
    SDL_Renderer* renderer_;
    ScreenMapping mapping_;
    FrameDescription* description_ = nullptr;
};

SDL_Color ToSdlColor(glm::vec4 color);

} // namespace frontend
