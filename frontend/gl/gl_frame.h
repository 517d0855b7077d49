#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/scene_renderer.h"
#include "frontend/gl/shader_program.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/frame_stats.h"
#include "frontend/sdl/letterbox.h"

namespace frontend {

class FrameDescription;
class FrameRenderer;

// One whole frame through GL, as the window and the screenshots show it: the scene extracted into the
// draw list, the 3D playfield drawn from it, then the flat layer (interface, labels, bursts) painted on a
// clear surface and laid over the picture. Needs a current GL ES 3.0 context.
class GlFrame {
public:
    explicit GlFrame(const std::string& contentDir);
    ~GlFrame();
    GlFrame(const GlFrame&) = delete;
    GlFrame& operator=(const GlFrame&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Draws into the current framebuffer of `outputWidth` x `outputHeight` pixels, the game in `viewport`
    // (the engine's screen). Stats, when given, get the extract, submit and interface times.
    void Draw(const Viewport& viewport, int outputWidth, int outputHeight, FrameStats* stats = nullptr,
              const std::vector<std::string>& overlayLines = {}, FrameDescription* description = nullptr);
    // Follows a frame without drawing it: the motion that builds up over frames goes on.
    void Watch();
    const DrawList& drawList() const { return list_; }

private:
    bool EnsureLayer(int width, int height);
    void LayOver();

    std::string contentDir_;
    SceneRenderer scene_;
    ShaderProgram layer_;
    GLuint layerTexture_ = 0;
    GLuint quadArray_ = 0;
    GLuint quadBuffer_ = 0;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, &SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> painter_{nullptr, &SDL_DestroyRenderer};
    std::unique_ptr<FrameRenderer> flat_;
    DrawList list_;
    MotionState motion_;
    std::string error_;
};

} // namespace frontend
