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
}

TextRenderer::~TextRenderer() {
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

TextRenderer::Entry* TextRenderer::Render(SDL_Renderer* renderer, const std::string& text, int pixelSize,
                                          int wrapWidth, int wrapAlign) {
    const std::string key = std::to_string(pixelSize) + '/' + std::to_string(wrapWidth) + '/' +
                            std::to_string(wrapAlign) + '/' + text;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, wrapAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : wrapAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                          static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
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
                        engine::TextAlignment alignment, bool wrap, glm::vec4 color) {
    if (!ok() || text.empty() || color.a <= 0.0f) return;
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 400);
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(box.width()))) : 0;
    const glm::vec2 factors = AlignmentFactors(alignment);
    Entry* entry = Render(dc.renderer(), text, size, wrapWidth, static_cast<int>(factors.x * 2.0f + 0.5f));
    if (!entry) return;
    const glm::vec2 textSize{static_cast<float>(entry->width), static_cast<float>(entry->height)};
    const glm::vec2 min = box.min + (box.size - textSize) * factors;
    const SDL_Rect target = dc.ToOutput(engine::Rect{min, textSize});
    const SDL_Color c = ToSdlColor(color);
    SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry->texture, c.a);
    SDL_RenderCopy(dc.renderer(), entry->texture, nullptr, &target);
}

void TextRenderer::EndFrame() {
    ++frame_;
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
