#include "frontend/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "frontend/sdl/draw_context.h"

namespace frontend {

namespace {
constexpr std::uint64_t kKeepFrames = 180;
// Condensed bold fits the narrow labels of a phone layout best.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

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

TextRenderer::TextRenderer() {
    std::string tried;
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("CRATEWORKS_FONT")) candidates.emplace_back(chosen);
    candidates.insert(candidates.end(), std::begin(kFontFiles), std::end(kFontFiles));
    for (const std::string& file : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            fontPath_ = file;
            break;
        }
        tried += (tried.empty() ? "" : ", ") + file;
    }
    if (fontPath_.empty()) {
        error_ = "no font found (tried " + tried + "); install fonts-dejavu-core or set CRATEWORKS_FONT";
        return;
    }
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
            fontPath_.clear();
            return;
        }
        ttfStarted_ = true;
    }
    measure_ = std::make_unique<engine::ScopedTextMeasure>(
        [this](std::string_view line, float fontSize) { return LineWidth(line, fontSize); });
}

TextRenderer::~TextRenderer() {
    measure_.reset();
    for (auto& [key, entry] : cache_)
        SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    fonts_[pixelSize] = font;
    return font;
}

float TextRenderer::LineWidth(std::string_view line, float pixelSize) {
    TTF_Font* font = Font(std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 400));
    if (!font) return engine::EstimatedLineWidth(line, pixelSize);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, std::string(line).c_str(), &width, &height) != 0)
        return engine::EstimatedLineWidth(line, pixelSize);
    return static_cast<float>(width);
}

float TextRenderer::LineHeightPerSize() {
    if (lineHeightPerSize_ <= 0.0f) {
        TTF_Font* font = Font(100);
        lineHeightPerSize_ =
            font ? static_cast<float>(TTF_FontLineSkip(font)) / 100.0f : engine::Text::kLineHeightPerFontSize;
    }
    return lineHeightPerSize_;
}

const engine::TextLayout& TextRenderer::Layout(const std::string& text, float pixelSize, float minPixelSize,
                                               glm::vec2 boxSize, bool wrap) {
    // Whole pixel sizes: the font is opened at those.
    const float size = std::clamp(std::round(pixelSize), 4.0f, 400.0f);
    const float smallest = std::clamp(std::round(minPixelSize > 0.0f ? minPixelSize : pixelSize), 4.0f, size);
    const glm::vec2 box = glm::floor(boxSize);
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
    it->second.lastUsed = frame_;
    return it->second.layout;
}

TextRenderer::Entry* TextRenderer::Render(SDL_Renderer* renderer, const std::string& line, int pixelSize) {
    const std::string key = std::to_string(pixelSize) + '/' + line;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), white);
    if (!surface) return nullptr;
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &cache_.emplace(key, entry).first->second;
}

void TextRenderer::Draw(DrawContext& dc, const std::string& text, float pixelSize, const engine::Rect& box,
                        engine::TextAlignment alignment, bool wrap, glm::vec4 color, float minPixelSize) {
    if (!ok() || text.empty() || color.a <= 0.0f) return;
    // Room off the screen's sides is no room: a box wider than the screen fits its text to what shows.
    const float screenWidth = static_cast<float>(dc.mapping().viewport().width);
    engine::Rect room = box;
    room.min.x = std::max(box.min.x, 0.0f);
    room.size.x = std::min(box.max().x, screenWidth) - room.min.x;
    if (room.size.x <= 0.0f) return;
    const engine::TextLayout& layout = Layout(text, pixelSize, minPixelSize, room.size, wrap);
    const int size = static_cast<int>(layout.fontSize);
    TTF_Font* font = Font(size);
    if (!font) return;
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    const glm::vec2 factors = AlignmentFactors(alignment);
    const float blockHeight = lineSkip * static_cast<float>(layout.lines.size());
    const float top = room.min.y + (room.size.y - blockHeight) * factors.y + blockHeight;
    const SDL_Color c = ToSdlColor(color);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        Entry* entry = Render(dc.renderer(), layout.lines[i], size);
        if (!entry) continue;
        const glm::vec2 lineSize{static_cast<float>(entry->width), static_cast<float>(entry->height)};
        const glm::vec2 min{room.min.x + (room.size.x - lineSize.x) * factors.x,
                            top - lineSkip * static_cast<float>(i + 1) + (lineSkip - lineSize.y) * 0.5f};
        const SDL_Rect target = dc.ToOutput(engine::Rect{min, lineSize});
        SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(entry->texture, c.a);
        SDL_RenderCopy(dc.renderer(), entry->texture, nullptr, &target);
    }
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? layouts_.erase(it) : std::next(it);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace frontend
