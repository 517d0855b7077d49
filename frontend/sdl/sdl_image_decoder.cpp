/*
 * Loads an image file into an SDL surface, copies its pixels out as RGBA and frees the surface.
 */
#include "frontend/sdl/sdl_image_decoder.h"

#include <SDL_image.h>

#include "frontend/sdl/sdl_painter.h"

namespace frontend {

RgbaImage DecodeWithSdlImage(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    RgbaImage image = RgbaFromSurface(surface);
    if (surface) SDL_FreeSurface(surface);
    return image;
}

} // namespace frontend
