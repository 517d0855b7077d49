/*
 * Draws a frame in two layers: the extracted scene goes through scene_ straight into the bound
 * framebuffer, then the flat layer is painted by SDL's software renderer into a surface in memory,
 * uploaded as a texture and blended over the viewport. The surface, its painter and flat_ are
 * built for one viewport size and rebuilt when it changes. Draw and Watch extract into the same
 * list_ and motion_, so a watched frame leaves the motion where the next drawn one picks it up.
 */
#include "frontend/gl/gl_frame.h"

#include "engine/camera/camera.h"
#include "frontend/gl/shaders.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/render/view_projection.h"
#include "frontend/sdl/frame_renderer.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/world_overlay.h"

namespace frontend {

namespace {
double SpanSeconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

GlFrame::GlFrame(const std::string& contentDir)
    : contentDir_(contentDir), scene_(contentDir),
      layer_("layer", shaders::kLayerVertex, shaders::kLayerFragment) {
    error_ = scene_.error();
    if (!layer_.ok()) error_ += layer_.error();
    glGenTextures(1, &layerTexture_);
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    // The texture has no mipmaps, which GL's default minifying filter would require. The layer has
    // the viewport's size, so one texel lands on one pixel and nearest loses nothing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Corners in strip order: the first three make one triangle, the last three the other, and
    // together they cover the unit square.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

GlFrame::~GlFrame() {
    // flat_ was built on painter_, so it goes first; the members then fall in reverse order,
    // painter_ before the surface_ it draws on.
    flat_.reset();
    glDeleteTextures(1, &layerTexture_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadArray_);
}

// Makes the surface, painter, flat_ and texture storage fit the size, and returns at once when the
// surface already does. If the painter fails, the surface stays, so a later call with the same
// size returns true with flat_ still null; that is why Draw tests flat_ as well.
bool GlFrame::EnsureLayer(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // Torn down from user to used: flat_ draws through painter_, and painter_ into surface_.
    flat_.reset();
    painter_.reset();
    // RGBA32 means the bytes lie as R, G, B, A on either byte order, which is what GL_RGBA with
    // GL_UNSIGNED_BYTE reads in LayOver.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) return false;
    painter_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!painter_) return false;
    flat_ = std::make_unique<FrameRenderer>(painter_.get(), contentDir_);
    if (!flat_->ok()) error_ = flat_->error();
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void GlFrame::Draw(const Viewport& viewport, int outputWidth, int outputHeight, FrameStats* stats,
                   const std::vector<std::string>& overlayLines, FrameDescription* description) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const SceneIndex scene = SceneIndex::Build();
    ExtractScene(scene, list_, &motion_);
    const Uint64 extracted = SDL_GetPerformanceCounter();
    const engine::Camera* camera = engine::Camera::main();
    const glm::mat4 viewProjection = camera ? ViewProjection(*camera) : glm::mat4(1.0f);
    // Without a camera the emptied list leaves only the background from scene_, while the flat
    // layer is still painted.
    if (!camera) list_.Clear();
    scene_.Draw(list_, viewProjection, viewport, outputWidth, outputHeight);
    const Uint64 submitted = SDL_GetPerformanceCounter();

    if (viewport.width > 0 && viewport.height > 0 && EnsureLayer(viewport.width, viewport.height) && flat_) {
        const glm::vec2 size{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
        flat_->DrawLayer(ScreenMapping(size, size, {0, 0, viewport.width, viewport.height}), scene, list_,
                         true, overlayLines, description, motion_);
        // SDL queues its drawing commands; without the flush LayOver could upload pixels that are
        // not painted yet.
        SDL_RenderFlush(painter_.get());
        // The viewport's y counts from the top and GL's from the bottom: 600 rows of output with y
        // 50 and height 400 give 150.
        const GLint y = outputHeight - viewport.y - viewport.height;
        glViewport(viewport.x, y, viewport.width, viewport.height);
        LayOver();
    }
    if (stats) {
        stats->Record(FrameStats::Extract, SpanSeconds(start, extracted));
        stats->Record(FrameStats::Submit, SpanSeconds(extracted, submitted));
        stats->Record(FrameStats::Interface, SpanSeconds(submitted, SDL_GetPerformanceCounter()));
    }
}

void GlFrame::Watch() {
    const SceneIndex scene = SceneIndex::Build();
    ExtractScene(scene, list_, &motion_);
    WorldOverlay::TrackCoins(scene, motion_);
}

void GlFrame::LayOver() {
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    // Rows of 4-byte pixels are multiples of 4 by themselves, so this alignment adds no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, surface_->w, surface_->h, GL_RGBA, GL_UNSIGNED_BYTE,
                    surface_->pixels);
    glUseProgram(layer_.id());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(layer_.Uniform("uLayer"), 0);
    glEnable(GL_BLEND);
    // The painter blends onto a clear surface, which leaves its colours premultiplied by their cover.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(quadArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

} // namespace frontend
