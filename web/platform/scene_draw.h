#pragma once
#include <memory>
#include <string>

#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "web/core/view_layout.h"

namespace frontend {
class InterfaceLayer;
class SceneRenderer;
struct SceneIndex;
} // namespace frontend

namespace web {

class GlPainter;

// The playfield drawn on the page's canvas by the desktop's GL ES 3.0 renderer, on a WebGL 2 context:
// each frame the scene is extracted into the draw list and drawn through the tilted camera, with the
// sun's shadows, into the game's view between the bars. On a dense screen (a phone at three device pixels
// to the CSS pixel) the view is drawn at about a million pixels and stretched over its place: the picture
// stays sharp enough and the fill rate a phone (or a software rasteriser) spends stays bounded. Over it,
// at full density, the desktop's interface layer: HUD, popups, labels, coins in flight, bursts.
class SceneDraw {
public:
    SceneDraw(const char* canvasSelector, const std::string& contentDir);
    ~SceneDraw();
    // A context and every shader; model files that failed are in error() but don't stop drawing.
    bool ok() const { return context_ > 0 && renderer_ && ready_; }
    const std::string& error() const { return error_; }
    void Draw(const ViewLayout& layout);

private:
    static constexpr double kMostPixels = 1.0e6;
    bool EnsureTarget(int width, int height);
    void DrawPlayfield(const ViewLayout& layout, const frontend::SceneIndex& scene);

    int context_ = 0;
    unsigned framebuffer_ = 0;
    unsigned buffers_[2] = {};
    int targetWidth_ = 0, targetHeight_ = 0;
    std::unique_ptr<frontend::SceneRenderer> renderer_;
    std::unique_ptr<GlPainter> painter_;
    std::unique_ptr<frontend::InterfaceLayer> interface_;
    frontend::DrawList list_;
    frontend::MotionState motion_;
    bool ready_ = false;
    std::string error_;
};

} // namespace web
