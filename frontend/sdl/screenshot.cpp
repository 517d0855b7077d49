#include "frontend/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "frontend/sdl/frame_renderer.h"
#include "frontend/sdl/sdl_session.h"

namespace frontend {

std::string WriteScreenshot(const std::string& pngFile, const ScreenshotOptions& options) {
    if (options.width <= 0 || options.height <= 0) return "the size must be positive";
    SdlSession session(SdlSession::Video::Offscreen);
    if (!session.ok()) return session.error();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888),
        &SDL_FreeSurface);
    if (!surface) return std::string("no image of that size: ") + SDL_GetError();
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    if (!renderer) return std::string("no software renderer: ") + SDL_GetError();
    {
        FrameRenderer frame(renderer.get(), options.contentDir);
        if (!frame.ok()) return frame.error();
        const Viewport viewport{0, 0, options.width, options.height};
        const glm::vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
        frame.Draw(ScreenMapping(size, size, viewport));
        SDL_RenderFlush(renderer.get());
    }
    if (IMG_SavePNG(surface.get(), pngFile.c_str()) != 0)
        return "could not write " + pngFile + ": " + IMG_GetError();
    return {};
}

} // namespace frontend
