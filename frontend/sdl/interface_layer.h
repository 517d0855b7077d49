#pragma once
#include <string>
#include <vector>

#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/line_font.h"
#include "frontend/sdl/sprite_cache.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/ui_view.h"
#include "frontend/sdl/world_overlay.h"

namespace frontend {

class DrawContext;
class FrameDescription;
struct SceneIndex;

// The frame's flat layer over the playfield, the same on every platform: the labels, offers and bursts
// over the world, world-space widgets through the camera, the overlay widgets, the coins in flight and
// (when given) the developer overlay's lines. A description, when the context carries one, is filled with
// what the frame showed, the playfield's trucks and lit drop zones included (where the draw list's
// targets land on screen).
class InterfaceLayer {
public:
    InterfaceLayer(FontOpening font, const std::string& contentDir, ImageDecoder decode)
        : text_(std::move(font)), sprites_(contentDir, std::move(decode)), world_(text_),
          ui_(text_, sprites_) {}

    bool ok() const { return text_.ok(); }
    const std::string& error() const { return text_.error(); }
    TextRenderer& text() { return text_; }

    // `motion` carries the coins in flight between frames.
    void Paint(DrawContext& dc, const SceneIndex& scene, const DrawList& list,
               const std::vector<std::string>& overlayLines, MotionState& motion);

private:
    TextRenderer text_;
    SpriteCache sprites_;
    WorldOverlay world_;
    UiView ui_;
};

} // namespace frontend
