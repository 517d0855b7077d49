/*
 * Each frame builds one scene index, draws the playfield from it and then paints the interface on
 * top. The playfield goes first also because it refreshes list_ and motion_, which the interface
 * then reads. A view of more than kMostPixels is drawn into an offscreen framebuffer and stretched
 * onto the canvas; smaller ones are drawn straight to it. The context must be current before the
 * renderer and painter are made, as they need it for their GL objects.
 */
#include "web/platform/scene_draw.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "frontend/gl/scene_renderer.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/render/view_projection.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/interface_layer.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"
#include "web/platform/gl_painter.h"
#include "web/platform/stb_image_decoder.h"
#include "web/platform/stb_line_font.h"

namespace web {

SceneDraw::SceneDraw(const char* canvasSelector, const std::string& contentDir) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias =
        EM_FALSE; // a dense screen's view is blitted in, which a multisampled canvas refuses
    attributes.depth = EM_TRUE;
    context_ = emscripten_webgl_create_context(canvasSelector, &attributes);
    // Here renderer_ stays null and ready_ false, so Draw returns at once and error() tells why.
    if (context_ <= 0) {
        error_ = "this browser gives no WebGL 2 context";
        return;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = std::make_unique<frontend::SceneRenderer>(contentDir);
    error_ = renderer_->error();
    painter_ = std::make_unique<GlPainter>();
    interface_ = std::make_unique<frontend::InterfaceLayer>(OpenStbFont(), contentDir, DecodeWithStbImage);
    if (!painter_->ok()) error_ += "the interface's shader did not build; ";
    if (!interface_->ok()) error_ += interface_->error();
    // This is decided before the model errors are added, so a model that failed shows up in
    // error() while ok() stays true.
    ready_ = error_.empty();
    if (!renderer_->modelErrors().empty()) error_ += renderer_->modelErrors();
}

SceneDraw::~SceneDraw() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    // The two names are generated together, so testing the first is enough.
    if (buffers_[0]) glDeleteRenderbuffers(2, buffers_);
}

bool SceneDraw::EnsureTarget(int width, int height) {
    if (framebuffer_ && width == targetWidth_ && height == targetHeight_) return true;
    // The names are made once and kept; a new size only replaces the storage behind the
    // renderbuffers.
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The canvas is bound again even when the target is incomplete, so the caller's fallback draws
    // to the right place.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth_ = width;
    targetHeight_ = height;
    return complete;
}

void SceneDraw::Draw(const ViewLayout& layout) {
    if (!ok()) return;
    const frontend::SceneIndex scene = frontend::SceneIndex::Build();
    DrawPlayfield(layout, scene);
    // The interface layer over the view, at the canvas's full density.
    painter_->Begin(layout.canvasWidth, layout.canvasHeight);
    const glm::vec2 canvas(static_cast<float>(layout.canvasWidth), static_cast<float>(layout.canvasHeight));
    frontend::DrawContext dc(*painter_, frontend::ScreenMapping(canvas, canvas, layout.view));
    interface_->Paint(dc, scene, list_, {}, motion_);
    painter_->End();
}

void SceneDraw::DrawPlayfield(const ViewLayout& layout, const frontend::SceneIndex& scene) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the list is emptied, or the last frame's objects would be drawn again.
    if (camera)
        frontend::ExtractScene(scene, list_, &motion_);
    else
        list_.Clear();
    const glm::mat4 viewProjection = camera ? frontend::ViewProjection(*camera) : glm::mat4(1.0f);
    const frontend::Viewport& view = layout.view;
    // The width is widened first, so the product can't overflow an int.
    const double pixels = static_cast<double>(view.width) * view.height;
    if (pixels <= kMostPixels) {
        renderer_->Draw(list_, viewProjection, view, layout.canvasWidth, layout.canvasHeight);
        return;
    }
    // A dense screen: the view is drawn at fewer pixels and stretched over its place.
    const double scale = std::sqrt(kMostPixels / pixels);
    // Rounding down could leave a very thin view with a side of zero, which the target can't have.
    const int w = std::max(1, static_cast<int>(view.width * scale));
    const int h = std::max(1, static_cast<int>(view.height * scale));
    if (!EnsureTarget(w, h)) {
        // If the target can't be used, the view is drawn straight to the canvas at full density.
        renderer_->Draw(list_, viewProjection, view, layout.canvasWidth, layout.canvasHeight);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); // the renderer draws into the bound framebuffer
    // The view fills the target from its corner, so this picture has no bars; the clear below
    // paints them on the canvas.
    renderer_->Draw(list_, viewProjection, {0, 0, w, h}, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Both the clear and the blit are cut by the scissor, so one left on would spoil them.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, layout.canvasWidth, layout.canvasHeight);
    glClearColor(frontend::palette::kLetterbox.r, frontend::palette::kLetterbox.g,
                 frontend::palette::kLetterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Only the reading side changes; the canvas stays bound for drawing, so the blit goes from the
    // target to it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    const int y = layout.canvasHeight - view.y - view.height; // GL counts rows from the bottom
    // Linear filtering smooths the stretch, and GL allows it for colour only, so depth isn't
    // copied.
    glBlitFramebuffer(0, 0, w, h, view.x, y, view.x + view.width, y + view.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

} // namespace web
