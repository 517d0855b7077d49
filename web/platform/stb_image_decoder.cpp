/*
 * Decodes an image file with stb_image and copies the pixels out before freeing the library's
 * buffer.
 */
#include "web/platform/stb_image_decoder.h"

#include <stb/stb_image.h>

namespace web {

frontend::RgbaImage DecodeWithStbImage(const std::string& file) {
    frontend::RgbaImage image;
    int channels = 0;
    // Asking for 4 channels gives four bytes a pixel whatever the file holds, which the copy's
    // size relies on.
    unsigned char* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return {};
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace web
