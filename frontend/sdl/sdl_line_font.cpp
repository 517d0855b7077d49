#include "frontend/sdl/sdl_line_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "frontend/sdl/sdl_painter.h"

namespace frontend {

namespace {
class SdlLineFont final : public LineFont {
public:
    SdlLineFont(std::string path, bool ttfStarted) : path_(std::move(path)), ttfStarted_(ttfStarted) {}
    ~SdlLineFont() override {
        for (auto& [size, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (ttfStarted_) TTF_Quit();
    }

    std::optional<float> LineWidth(std::string_view line, int pixelSize) override {
        TTF_Font* font = Font(pixelSize);
        int width = 0, height = 0;
        if (!font || TTF_SizeUTF8(font, std::string(line).c_str(), &width, &height) != 0) return std::nullopt;
        return static_cast<float>(width);
    }
    std::optional<float> LineSkip(int pixelSize) override {
        TTF_Font* font = Font(pixelSize);
        if (!font) return std::nullopt;
        return static_cast<float>(TTF_FontLineSkip(font));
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
    TTF_Font* Font(int pixelSize) {
        if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
        fonts_[pixelSize] = font;
        return font;
    }
    std::string path_;
    bool ttfStarted_;
    std::map<int, TTF_Font*> fonts_;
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
