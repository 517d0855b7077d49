/*
 * Carries out the painter's operations as SDL renderer calls, converting float colours to bytes,
 * surfaces to tightly packed RGBA and SDL textures to handles in which 0 means none. A handle from
 * MakeTexture is released through DropTexture, which has to happen while the renderer still
 * exists, because SDL destroys a renderer's textures along with it.
 */
#include "frontend/sdl/sdl_painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace frontend {

namespace {
// Clamping first keeps the cast in range: 0.5 becomes 127.5 and rounds to 128, while 1.2 ends as
// 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Texture* AsSdlTexture(PaintTexture texture) {
    return reinterpret_cast<SDL_Texture*>(texture);
}
} // namespace

SDL_Color ToSdlColor(glm::vec4 color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

RgbaImage RgbaFromSurface(SDL_Surface* surface) {
    RgbaImage image;
    // The conversion makes a separate surface, freed below; the one passed in stays the caller's
    // to free.
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    // Length of a packed row. The surface's pitch may include padding, so the rows are copied one
    // at a time.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    return image;
}

void SdlPainter::FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    const SDL_Color c = ToSdlColor(color);
    // An opaque colour simply overwrites. The test is on the rounded byte, so an alpha of 0.999
    // counts as opaque.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{min.x, min.y, max.x - min.x, max.y - min.y};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlPainter::Triangles(const PaintVertex* vertices, int vertexCount, const int* indices, int indexCount) {
    // SDL takes its own vertex layout; the texture coordinates stay zero because no texture is
    // passed.
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
        v.push_back(
            {{vertices[i].position.x, vertices[i].position.y}, ToSdlColor(vertices[i].color), {0, 0}});
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), vertexCount, indices, indexCount);
}

void SdlPainter::Texture(PaintTexture texture, const PixelRect& target, glm::vec4 color) {
    SDL_Texture* t = AsSdlTexture(texture);
    const SDL_Color c = ToSdlColor(color);
    // SDL stores these factors in the texture, where they last until changed, so each draw sets
    // them anew.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const SDL_Rect rect{target.x, target.y, target.w, target.h};
    SDL_RenderCopy(renderer_, t, nullptr, &rect);
}

// Stays in force for later draws until the next call.
void SdlPainter::Clip(const PixelRect& area) {
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

PaintTexture SdlPainter::MakeTexture(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return 0;
    // The last argument is the distance between rows in bytes, so the image must be packed without
    // padding.
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return reinterpret_cast<PaintTexture>(texture);
}

void SdlPainter::DropTexture(PaintTexture texture) {
    if (texture) SDL_DestroyTexture(AsSdlTexture(texture));
}

} // namespace frontend
