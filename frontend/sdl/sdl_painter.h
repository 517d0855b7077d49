#pragma once
#include <SDL.h>

#include "frontend/sdl/painter.h"

namespace frontend {

// Paints the interface layer through an SDL renderer (the desktop window, screenshots).
class SdlPainter final : public Painter {
public:
    explicit SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) override;
    void Triangles(const PaintVertex* vertices, int vertexCount, const int* indices, int indexCount) override;
    void Texture(PaintTexture texture, const PixelRect& target, glm::vec4 color) override;
    void Clip(const PixelRect& area) override;
    PaintTexture MakeTexture(const RgbaImage& image) override;
    void DropTexture(PaintTexture texture) override;

private:
    SDL_Renderer* renderer_;
};

SDL_Color ToSdlColor(glm::vec4 color);
// A surface's pixels as straight RGBA; empty when it can't be converted.
RgbaImage RgbaFromSurface(SDL_Surface* surface);

} // namespace frontend
