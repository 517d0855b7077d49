/*
 * Draws aligned, optionally wrapped text with two caches: layouts, keyed by sizes, box, wrapping
 * and text, and line textures, keyed by size and line. Draw takes a layout from Layout, gets a
 * texture for each line from Render and places it in the box; colour is applied only then, so one
 * texture serves all colours. Both caches stamp entries with frame_. EndFrame must run once per
 * frame, after drawing, because it advances that count and throws out what has gone unused or
 * exceeds the texture budget.
 */
#include "frontend/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/sdl/draw_context.h"

namespace frontend {

namespace {
// An entry last used in frame 10 goes when frame_ reaches 191, the first count more than 180
// ahead.
constexpr std::uint64_t kKeepFrames = 180;
// Gives the share of the spare room to leave on the left and below the text. Y runs upwards, so
// the top alignments have 1.
glm::vec2 AlignmentFactors(engine::TextAlignment alignment) {
    using A = engine::TextAlignment;
    switch (alignment) {
    case A::TopLeft:
        return {0.0f, 1.0f};
    case A::Top:
        return {0.5f, 1.0f};
    case A::TopRight:
        return {1.0f, 1.0f};
    case A::Left:
        return {0.0f, 0.5f};
    case A::Center:
        return {0.5f, 0.5f};
    case A::Right:
        return {1.0f, 0.5f};
    case A::BottomLeft:
        return {0.0f, 0.0f};
    case A::Bottom:
        return {0.5f, 0.0f};
    case A::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.0f, 1.0f};
}
} // namespace

TextRenderer::TextRenderer(FontOpening opening)
    : font_(std::move(opening.font)), error_(std::move(opening.error)) {
    if (!font_) return;
    // The lambda holds this, so the destructor drops the measure first, while the font is still
    // there to answer it.
    measure_ = std::make_unique<engine::ScopedTextMeasure>(
        [this](std::string_view line, float fontSize) { return LineWidth(line, fontSize); });
}

TextRenderer::~TextRenderer() {
    measure_.reset();
    if (painter_)
        for (auto& [key, entry] : cache_)
            painter_->DropTexture(entry.texture);
}

float TextRenderer::LineWidth(std::string_view line, float pixelSize) {
    // The font takes whole sizes only, so 17.6 is measured at 18. The estimate below, used when
    // there is no font or it cannot measure the line, gets the size as it was passed.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 400);
    const std::optional<float> width = font_ ? font_->LineWidth(line, size) : std::nullopt;
    return width ? *width : engine::EstimatedLineWidth(line, pixelSize);
}

float TextRenderer::LineHeightPerSize() {
    if (lineHeightPerSize_ <= 0.0f) {
        // Measured once, at size 100 for precision: a line skip of 120 there gives 1.2 per unit of
        // size. Zero or less in the field means not measured yet.
        const std::optional<float> skip = font_ ? font_->LineSkip(100) : std::nullopt;
        lineHeightPerSize_ = skip ? *skip / 100.0f : engine::Text::kLineHeightPerFontSize;
    }
    return lineHeightPerSize_;
}

const engine::TextLayout& TextRenderer::Layout(const std::string& text, float pixelSize, float minPixelSize,
                                               glm::vec2 boxSize, bool wrap) {
    // Whole pixel sizes: the font is opened at those.
    const float size = std::clamp(std::round(pixelSize), 4.0f, 400.0f);
    // Without a minimum the smallest size equals the full size, which leaves no range to shrink
    // in. A minimum above the full size comes down to it; size is at least 4, so the clamp's
    // bounds stay in order.
    const float smallest = std::clamp(std::round(minPixelSize > 0.0f ? minPixelSize : pixelSize), 4.0f, size);
    // Dropping the fraction lets a box that changes by less than a pixel, say from 200.2 to 200.7,
    // reuse its layout.
    const glm::vec2 box = glm::floor(boxSize);
    // The text comes last, so a slash in it cannot be mistaken for a separator between the fields
    // before it.
    const std::string key = std::to_string(size) + '/' + std::to_string(smallest) + '/' +
                            std::to_string(box.x) + '/' + std::to_string(box.y) + '/' + (wrap ? 'w' : 'n') +
                            '/' + text;
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        const auto measure = [this](std::string_view line, float at) { return LineWidth(line, at); };
        it = layouts_
                 .emplace(key, LayoutEntry{engine::LayoutText(text, size, smallest, box, wrap,
                                                              LineHeightPerSize(), measure)})
                 .first;
    }
    // The stamp is renewed on hits as well as on new entries. The returned reference points into
    // the cache and is good until EndFrame erases the entry.
    it->second.lastUsed = frame_;
    return it->second.layout;
}

TextRenderer::Entry* TextRenderer::Render(Painter& painter, const std::string& line, int pixelSize) {
    const std::string key = std::to_string(pixelSize) + '/' + line;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Uses font_ unchecked: Draw has already read a line skip through it before calling here.
    const RgbaImage image = font_->Rasterize(line, pixelSize);
    Entry entry;
    entry.texture = painter.MakeTexture(image);
    entry.width = image.width;
    entry.height = image.height;
    entry.bytes = image.pixels.size();
    entry.lastUsed = frame_;
    // A line that gave no texture is not cached, so it is rasterized again the next time it is
    // drawn.
    if (!entry.texture) return nullptr;
    painter_ = &painter;
    cachedBytes_ += entry.bytes;
    // An unordered_map does not move its elements when it grows, so the pointer holds until the
    // entry is erased.
    return &cache_.emplace(key, entry).first->second;
}

void TextRenderer::Draw(DrawContext& dc, const std::string& text, float pixelSize, const engine::Rect& box,
                        engine::TextAlignment alignment, bool wrap, glm::vec4 color, float minPixelSize) {
    if (!ok() || text.empty() || color.a <= 0.0f) return;
    // Room off the screen's sides is no room: a box wider than the screen fits its text to what shows.
    const float screenWidth = static_cast<float>(dc.mapping().viewport().width);
    // On a screen 200 wide, a box from -20 to 300 becomes a room from 0 to 200. Alignment also
    // works within that room, so centred text is centred on the visible part.
    engine::Rect room = box;
    room.min.x = std::max(box.min.x, 0.0f);
    room.size.x = std::min(box.max().x, screenWidth) - room.min.x;
    if (room.size.x <= 0.0f) return;
    const engine::TextLayout& layout = Layout(text, pixelSize, minPixelSize, room.size, wrap);
    const int size = static_cast<int>(layout.fontSize);
    const std::optional<float> skip = font_->LineSkip(size);
    if (!skip) return;
    const float lineSkip = *skip;
    const glm::vec2 factors = AlignmentFactors(alignment);
    const float blockHeight = lineSkip * static_cast<float>(layout.lines.size());
    // Upper edge of the block of lines. With a room 100 high from y 0 and two lines of skip 20,
    // centring gives (100 - 40) * 0.5 + 40 = 70, so the first line takes 50 to 70.
    const float top = room.min.y + (room.size.y - blockHeight) * factors.y + blockHeight;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing but keeps its slot, because positions are counted from i.
        if (layout.lines[i].empty()) continue;
        Entry* entry = Render(dc.painter(), layout.lines[i], size);
        if (!entry) continue;
        const glm::vec2 lineSize{static_cast<float>(entry->width), static_cast<float>(entry->height)};
        // The last term centres the texture in its line slot when its height differs from the line
        // skip.
        const glm::vec2 min{room.min.x + (room.size.x - lineSize.x) * factors.x,
                            top - lineSkip * static_cast<float>(i + 1) + (lineSkip - lineSize.y) * 0.5f};
        dc.DrawTexture(entry->texture, engine::Rect{min, lineSize}, color);
    }
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? layouts_.erase(it) : std::next(it);
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Taken before Forget, which erases the entry and makes its iterator invalid.
        const auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kKeepFrames) Forget(it);
        it = next;
    }
    KeepWithinBudget();
}

// Keeps the texture, the byte count and the map entry in step; erasing from cache_ directly would
// leak the texture and leave cachedBytes_ too high.
void TextRenderer::Forget(std::unordered_map<std::string, Entry>::iterator it) {
    if (painter_) painter_->DropTexture(it->second.texture);
    cachedBytes_ -= it->second.bytes;
    cache_.erase(it);
}

void TextRenderer::KeepWithinBudget() {
    if (cachedBytes_ <= kTextureBudgetBytes) return;
    // The lines the frame just drawn used stay, whatever they weigh: they are drawn again next frame.
    std::vector<std::unordered_map<std::string, Entry>::iterator> old;
    // EndFrame has already advanced frame_: a line drawn in frame 10 is looked at with frame_ 11,
    // and 10 + 1 < 11 is false, so it stays. The total can therefore remain over the budget.
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.lastUsed + 1 < frame_) old.push_back(it);
    // Longest unused first. Erasing one entry leaves the other collected iterators valid, so the
    // loop can forget them one by one until the total fits.
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : old) {
        if (cachedBytes_ <= kTextureBudgetBytes) break;
        Forget(it);
    }
}

} // namespace frontend
