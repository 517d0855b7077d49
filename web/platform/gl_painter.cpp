/*
 * Shapes are broken into loose triangles in corners_, and Flush sends the gathered corners as one
 * draw call with the texture in bound_. Use and Clip flush before they change the texture or the
 * scissor, so shapes already gathered are drawn with the state they were added under. Painting
 * belongs between Begin and End, because Flush relies on the program, vertex array and buffer that
 * Begin binds.
 */
#include "web/platform/gl_painter.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include "frontend/gl/shader_program.h"

namespace web {

namespace {
// On an 800 by 600 canvas the pixel (0, 0) becomes (-1, 1), (400, 300) becomes (0, 0) and (800,
// 600) becomes (1, -1).
const char* const kPaintVertex = R"(#version 300 es
uniform vec2 uCanvas;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    // Output pixels, top-left origin, to clip space.
    gl_Position = vec4(aPosition.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvas.y * 2.0, 0.0, 1.0);
}
)";
const char* const kPaintFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint PaintTextureName(frontend::PaintTexture texture) {
    return static_cast<GLuint>(texture);
}
} // namespace

GlPainter::GlPainter()
    : program_(std::make_unique<frontend::ShaderProgram>("interface", kPaintVertex, kPaintFragment)) {
    // After a failed build no GL objects are made, and the zero names tell the destructor to skip
    // them.
    if (!program_->ok()) return;
    sizeUniform_ = program_->Uniform("uCanvas");
    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the buffer bound at each pointer call, so both are bound before the
    // attributes are set. A Corner is eight floats, 32 bytes, with the colour at byte 8 and the
    // texture coordinates at byte 24; the locations must match the vertex shader's.
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Corner));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, u)));
    glBindVertexArray(0);
    const frontend::RgbaImage white{1, 1, {255, 255, 255, 255}};
    white_ = static_cast<unsigned>(MakeTexture(white));
}

GlPainter::~GlPainter() {
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (array_) glDeleteVertexArrays(1, &array_);
}

bool GlPainter::ok() const {
    return program_->ok() && white_ != 0;
}

void GlPainter::Begin(int canvasWidth, int canvasHeight) {
    canvasWidth_ = canvasWidth;
    canvasHeight_ = canvasHeight;
    drawCalls_ = 0;
    // Nothing is bound in GL here, as Flush binds the batch's texture itself.
    bound_ = white_;
    corners_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, canvasWidth, canvasHeight);
    glDisable(GL_DEPTH_TEST);
    // The flipped y makes FillRect's triangles run clockwise on screen, which GL by default takes
    // for back faces; culling would drop them.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque canvas stays opaque: alpha 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, canvasWidth, canvasHeight);
    glUseProgram(program_->id());
    glUniform2f(sizeUniform_, static_cast<float>(canvasWidth), static_cast<float>(canvasHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void GlPainter::End() {
    // The last batch has to go out while the blending and scissor are still on.
    Flush();
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Clearing the depth buffer obeys this mask, so a later depth clear would do nothing if it
    // stayed off.
    glDepthMask(GL_TRUE);
}

void GlPainter::Flush() {
    if (corners_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, PaintTextureName(bound_));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
    ++drawCalls_;
    corners_.clear();
}

void GlPainter::Use(frontend::PaintTexture texture) {
    // Shapes in a row with the same texture stay in one batch.
    if (texture == bound_) return;
    Flush();
    bound_ = texture;
}

void GlPainter::Push(glm::vec2 position, glm::vec4 color, glm::vec2 uv) {
    corners_.push_back({position.x, position.y, color.r, color.g, color.b, color.a, uv.x, uv.y});
}

void GlPainter::FillRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    Use(white_);
    // The middle of the single white texel, which leaves the colour unchanged in the shader.
    const glm::vec2 uv(0.5f);
    for (const glm::vec2 p : {min, glm::vec2(max.x, min.y), max, min, max, glm::vec2(min.x, max.y)})
        Push(p, color, uv);
}

void GlPainter::Triangles(const frontend::PaintVertex* vertices, int vertexCount, const int* indices,
                          int indexCount) {
    // Indexed vertices are copied out as plain corners, so a mesh can share a batch with
    // rectangles.
    Use(white_);
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= 0 && indices[i] < vertexCount)
            Push(vertices[indices[i]].position, vertices[indices[i]].color, glm::vec2(0.5f));
}

void GlPainter::Texture(frontend::PaintTexture texture, const frontend::PixelRect& target, glm::vec4 color) {
    Use(texture);
    const glm::vec2 min(static_cast<float>(target.x), static_cast<float>(target.y));
    const glm::vec2 max = min + glm::vec2(static_cast<float>(target.w), static_cast<float>(target.h));
    // The image's first row is uploaded at v = 0, so giving the top edge v = 0 draws it upright.
    Push(min, color, {0, 0});
    Push({max.x, min.y}, color, {1, 0});
    Push(max, color, {1, 1});
    Push(min, color, {0, 0});
    Push(max, color, {1, 1});
    Push({min.x, max.y}, color, {0, 1});
}

void GlPainter::Clip(const frontend::PixelRect& area) {
    // With a canvas 600 high, an area at y 50 and 100 high gets the scissor row 600 - 50 - 100 =
    // 450. It holds until the next Clip or Begin.
    Flush();
    // GL counts rows from the bottom.
    glScissor(area.x, canvasHeight_ - area.y - area.h, area.w, area.h);
}

frontend::PaintTexture GlPainter::MakeTexture(const frontend::RgbaImage& image) {
    // GL would read past the end of a pixel array that is too short. The product is taken in
    // size_t so that large sizes don't overflow an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Uploads happen mid-frame: the batch's texture stays bound for its draw.
    glBindTexture(GL_TEXTURE_2D, PaintTextureName(bound_));
    return static_cast<frontend::PaintTexture>(texture);
}

void GlPainter::DropTexture(frontend::PaintTexture texture) {
    // Corners waiting for this texture are drawn before it is deleted. For a texture other than
    // bound_ none can be waiting, since Use flushed them when it switched away.
    if (texture == bound_) {
        Flush();
        bound_ = white_;
    }
    const GLuint name = PaintTextureName(texture);
    if (name) glDeleteTextures(1, &name);
}

} // namespace web
