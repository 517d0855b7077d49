#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace frontend {

class DrawContext;

// Draws texts with the DejaVu font through SDL2_ttf. Rendered lines are kept as textures while they are
// drawn every frame and dropped a few seconds after they stop being drawn.
class TextRenderer {
public:
    // Finds the font (CRATEWORKS_FONT, else the Debian DejaVu package's file); ok() is false when none is
    // there and error() says which files were tried.
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return !fontPath_.empty(); }
    const std::string& error() const { return error_; }

    // Draws `text` at `pixelSize` inside `box` (screen points), aligned; wraps at the box width when asked.
    void Draw(DrawContext& dc, const std::string& text, float pixelSize, const engine::Rect& box,
              engine::TextAlignment alignment, bool wrap, glm::vec4 color);
    // Call once per drawn frame: forgets textures unused for a while.
    void EndFrame();
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize);
    // wrapAlign: 0 left, 1 centre, 2 right (lines of a wrapped text).
    Entry* Render(SDL_Renderer* renderer, const std::string& text, int pixelSize, int wrapWidth,
                  int wrapAlign);

    std::string fontPath_;
    std::string error_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

} // namespace frontend
