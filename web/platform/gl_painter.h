#pragma once
#include <memory>
#include <vector>

#include "frontend/sdl/painter.h"

namespace frontend {
class ShaderProgram;
}

namespace web {

// Paints the interface layer on the page's WebGL 2 context: every shape and texture as textured
// triangles of one program (a white texel for plain colours), gathered until the texture or the clip
// changes, blended over the 3D view with straight alpha.
class GlPainter final : public frontend::Painter {
public:
    GlPainter();
    ~GlPainter() override;
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;

    bool ok() const;
    // Between these two the painter owns the GL state: drawing to the canvas, no depth, blending on.
    void Begin(int canvasWidth, int canvasHeight);
    void End();

    void FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) override;
    void Triangles(const frontend::PaintVertex* vertices, int vertexCount, const int* indices,
                   int indexCount) override;
    void Texture(frontend::PaintTexture texture, const frontend::PixelRect& target, glm::vec4 color) override;
    void Clip(const frontend::PixelRect& area) override;
    frontend::PaintTexture MakeTexture(const frontend::RgbaImage& image) override;
    void DropTexture(frontend::PaintTexture texture) override;

    // Draw calls in the last frame (the batches the shapes were gathered into).
    int drawCalls() const { return drawCalls_; }

private:
    struct Corner {
        float x, y, r, g, b, a, u, v;
    };
    void Use(frontend::PaintTexture texture);
    void Push(glm::vec2 position, glm::vec4 color, glm::vec2 uv);
    void Flush();

    std::unique_ptr<frontend::ShaderProgram> program_;
    unsigned array_ = 0, buffer_ = 0, white_ = 0;
    int sizeUniform_ = -1;
    int canvasWidth_ = 1, canvasHeight_ = 1;
    frontend::PaintTexture bound_ = 0;
    std::vector<Corner> corners_;
    int drawCalls_ = 0;
};

} // namespace web
