#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "frontend/sdl/line_font.h"
#include "frontend/sdl/painter.h"

namespace frontend {

class DrawContext;

// Draws texts in one font (the platform's LineFont) through the draw context's painter. Lines break only
// between words; a text too large for its box is drawn smaller, down to its smallest size. Rendered lines and
// layouts are kept while they are drawn every frame and dropped a few seconds after they stop being drawn;
// past a budget of pixels the lines drawn longest ago go first (a busy warehouse's floating amounts, each
// growing through many sizes, would otherwise hold megabytes for those seconds).
// While it lives, the engine measures texts with the real glyphs.
class TextRenderer {
public:
    // ok() is false without a font; error() says why.
    explicit TextRenderer(FontOpening opening);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return font_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws `text` at `pixelSize` (or smaller, down to `minPixelSize`, until it fits) inside `box` (screen
    // points), aligned; wraps between words at the box width when asked. The part of the box off the
    // screen's sides does not count as room.
    void Draw(DrawContext& dc, const std::string& text, float pixelSize, const engine::Rect& box,
              engine::TextAlignment alignment, bool wrap, glm::vec4 color, float minPixelSize = 0.0f);
    // The lines and size Draw uses for a text in a box of `boxSize` pixels.
    const engine::TextLayout& Layout(const std::string& text, float pixelSize, float minPixelSize,
                                     glm::vec2 boxSize, bool wrap);
    // Width of one line in pixels at a size.
    float LineWidth(std::string_view line, float pixelSize);
    // Rendered lines are kept up to this many bytes of texture, besides the ones drawn in the last frame.
    static constexpr std::size_t kTextureBudgetBytes = 1u << 20;
    // Call once per drawn frame: forgets textures unused for a while, and the oldest past the budget.
    void EndFrame();
    std::size_t cachedCount() const { return cache_.size(); }
    std::size_t cachedBytes() const { return cachedBytes_; }

private:
    struct Entry {
        PaintTexture texture = 0;
        int width = 0;
        int height = 0;
        std::size_t bytes = 0; // of the texture's pixels
        std::uint64_t lastUsed = 0;
    };
    struct LayoutEntry {
        engine::TextLayout layout;
        std::uint64_t lastUsed = 0;
    };
    Entry* Render(Painter& painter, const std::string& line, int pixelSize);
    void Forget(std::unordered_map<std::string, Entry>::iterator it);
    void KeepWithinBudget();
    float LineHeightPerSize();

    std::unique_ptr<LineFont> font_;
    std::string error_;
    Painter* painter_ = nullptr; // the one the cached lines were made with
    std::unordered_map<std::string, Entry> cache_;
    std::size_t cachedBytes_ = 0;
    std::unordered_map<std::string, LayoutEntry> layouts_;
    std::unique_ptr<engine::ScopedTextMeasure> measure_;
    float lineHeightPerSize_ = 0.0f;
    std::uint64_t frame_ = 0;
};

} // namespace frontend
