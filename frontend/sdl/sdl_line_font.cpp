#include "frontend/sdl/sdl_line_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "frontend/sdl/sdl_painter.h"

namespace frontend {

namespace {
// One face of the font, set to each size as it is asked for: a face per size held a glyph cache and a
// shaper of its own (about 220 KB a size, and a busy level's growing texts pass through twenty sizes).
// The line skip of each size is kept, so drawing a cached line needs no change of size.
class SdlLineFont final : public LineFont {
public:
    SdlLineFont(std::string path, bool ttfStarted) : path_(std::move(path)), ttfStarted_(ttfStarted) {}
    ~SdlLineFont() override {
        if (font_) TTF_CloseFont(font_);
        if (ttfStarted_) TTF_Quit();
    }

    std::optional<float> LineWidth(std::string_view line, int pixelSize) override {
        TTF_Font* font = Font(pixelSize);
        int width = 0, height = 0;
        if (!font || TTF_SizeUTF8(font, std::string(line).c_str(), &width, &height) != 0) return std::nullopt;
        return static_cast<float>(width);
    }
    std::optional<float> LineSkip(int pixelSize) override {
        if (auto it = skips_.find(pixelSize); it != skips_.end()) return it->second;
        TTF_Font* font = Font(pixelSize);
        if (!font) return std::nullopt;
        const float skip = static_cast<float>(TTF_FontLineSkip(font));
        skips_.emplace(pixelSize, skip);
        return skip;
    }
    RgbaImage Rasterize(const std::string& line, int pixelSize) override {
        RgbaImage image;
        TTF_Font* font = Font(pixelSize);
        if (!font) return image;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!drawn) return image;
        image = RgbaFromSurface(drawn);
        SDL_FreeSurface(drawn);
        return image;
    }

private:
    // The face at `pixelSize`; null when the file can't be opened or the size set.
    TTF_Font* Font(int pixelSize) {
        if (font_ && size_ == pixelSize) return font_;
        if (!font_) {
            if (failed_) return nullptr;
            font_ = TTF_OpenFont(path_.c_str(), pixelSize);
            failed_ = font_ == nullptr;
        } else if (TTF_SetFontSize(font_, pixelSize) != 0) {
            size_ = 0;
            return nullptr;
        }
        size_ = pixelSize;
        return font_;
    }
    std::string path_;
    bool ttfStarted_;
    TTF_Font* font_ = nullptr;
    int size_ = 0;
    bool failed_ = false;
    std::map<int, float> skips_;
};
} // namespace

FontOpening OpenSdlFont() {
    FontOpening opening;
    const std::string path = FindFontFile(opening.error);
    if (path.empty()) return opening;
    bool started = false;
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            opening.error = std::string("SDL_ttf could not start: ") + TTF_GetError();
            return opening;
        }
        started = true;
    }
    opening.font = std::make_unique<SdlLineFont>(path, started);
    return opening;
}

} // namespace frontend
