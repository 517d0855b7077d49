#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/sdl/frame_stats.h"
#include "frontend/sdl/letterbox.h"
#include "frontend/sdl/sprite_cache.h"
#include "frontend/sdl/text_renderer.h"
#include "frontend/sdl/ui_view.h"
#include "frontend/sdl/world_view.h"

namespace frontend {

class FrameDescription;

// Draws one frame of the current engine onto a renderer: bars, the world through the main camera,
// world-space widgets, the overlay widgets, and (when given) the developer overlay's lines.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, const std::string& contentDir);

    bool ok() const { return text_.ok(); }
    const std::string& error() const { return text_.error(); }

    // Stats, when given, get the world and interface times; a description, when given, is cleared and
    // filled with what this frame drew.
    void Draw(const ScreenMapping& mapping, FrameStats* stats = nullptr,
              const std::vector<std::string>& overlayLines = {}, FrameDescription* description = nullptr);

private:
    SDL_Renderer* renderer_;
    TextRenderer text_;
    SpriteCache sprites_;
    WorldView world_;
    UiView ui_;
};

} // namespace frontend
