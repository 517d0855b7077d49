#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/frame_stats.h"
#include "frontend/sdl/interface_layer.h"
#include "frontend/sdl/letterbox.h"
#include "frontend/sdl/sdl_painter.h"

namespace frontend {

class FrameDescription;
struct SceneIndex;

// Paints the frame's flat layer (the interface layer) onto an SDL renderer. Over the 3D playfield it
// paints on a clear layer; alone (no playfield picture under it) on the ground's colour. A description,
// when given, is cleared and filled with what the frame showed.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, const std::string& contentDir);

    bool ok() const { return layer_.ok(); }
    const std::string& error() const { return layer_.error(); }

    // Alone: builds the scene index and the draw list itself.
    void Draw(const ScreenMapping& mapping, FrameStats* stats = nullptr,
              const std::vector<std::string>& overlayLines = {}, FrameDescription* description = nullptr);
    // Over the playfield picture drawn from `list`; `motion` carries the coins in flight between frames.
    void DrawLayer(const ScreenMapping& mapping, const SceneIndex& scene, const DrawList& list, bool clear,
                   const std::vector<std::string>& overlayLines, FrameDescription* description,
                   MotionState& motion);

private:
    SDL_Renderer* renderer_;
    SdlPainter painter_;
    InterfaceLayer layer_;
    DrawList list_;
    MotionState motion_;
};

} // namespace frontend
