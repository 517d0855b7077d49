/*
 * Renders one frame off screen and saves it as a PNG. WriteScreenshot starts SDL, makes a GL
 * context current, steps the lead-in frames, draws into a PictureTarget and reads the pixels back,
 * then flips them into an SDL surface for SDL_image to write. The order is binding, since the GL
 * objects need the current context.
 */
#include "frontend/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "frontend/gl/gl_frame.h"
#include "frontend/gl/headless_gl.h"
#include "frontend/gl/picture_target.h"
#include "frontend/sdl/sdl_session.h"

namespace frontend {

std::string WriteScreenshot(const std::string& pngFile, const ScreenshotOptions& options) {
    const int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) return "the size must be positive";
    // Declared before the surface, so it is destroyed after it and SDL is still running when the
    // surface is freed.
    SdlSession session(SdlSession::Video::Offscreen);
    if (!session.ok()) return session.error();
    std::string error;
    if (!MakeHeadlessGlCurrent(error)) return error;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    {
        // The enclosing block ends the lives of the target and the frame once the pixels are in
        // memory.
        PictureTarget target(width, height);
        if (!target.ok()) return "no picture of that size in GL";
        GlFrame frame(options.contentDir);
        if (!frame.ok()) return frame.error();
        // An empty stepFrame skips the loop whatever leadFrames says.
        for (int i = 0; options.stepFrame && i < options.leadFrames; ++i) {
            options.stepFrame();
            frame.Watch();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.id());
        frame.Draw(PictureView(options), width, height, nullptr, {}, options.description);
        // Bound again because glReadPixels reads the bound framebuffer, and drawing may have bound
        // another.
        glBindFramebuffer(GL_FRAMEBUFFER, target.id());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
    if (!surface) return std::string("no image of that size: ") + SDL_GetError();
    // GL's rows run bottom-up, the picture's top-down.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) +
                        static_cast<std::size_t>(y) * surface->pitch,
                    pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 4,
                    static_cast<std::size_t>(width) * 4);
    // Opaque: the layer's blending leaves the alpha channel as it likes.
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch, which can be larger than width * 4.
        auto* row =
            static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = 255;
    }
    if (IMG_SavePNG(surface.get(), pngFile.c_str()) != 0)
        return "could not write " + pngFile + ": " + IMG_GetError();
    return {};
}

} // namespace frontend
