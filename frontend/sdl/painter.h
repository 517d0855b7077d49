#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace frontend {

// A rectangle of output pixels, top-left origin.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A texture a painter made (a sprite, a line of text); 0 is none.
using PaintTexture = std::uintptr_t;

// A corner of a coloured triangle, in output pixels. Colours are r, g, b, a in 0..1.
struct PaintVertex {
    glm::vec2 position;
    glm::vec4 color;
};

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// What the interface layer paints with: coloured shapes and tinted textures in output pixels, inside a
// clip rectangle, blended over what is there. The desktop paints through SDL's renderer, the browser
// through WebGL 2; everything above this (what to draw, where, in which colour) is shared.
class Painter {
public:
    virtual ~Painter() = default;
    // An upright rectangle.
    virtual void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) = 0;
    virtual void Triangles(const PaintVertex* vertices, int vertexCount, const int* indices,
                           int indexCount) = 0;
    // A texture stretched over `target`, its colours multiplied by `color`.
    virtual void Texture(PaintTexture texture, const PixelRect& target, glm::vec4 color) = 0;
    virtual void Clip(const PixelRect& area) = 0;
    // 0 when the image can't be made a texture.
    virtual PaintTexture MakeTexture(const RgbaImage& image) = 0;
    virtual void DropTexture(PaintTexture texture) = 0;
};

} // namespace frontend
