#pragma once
#include <string>

#include "frontend/sdl/painter.h"

namespace frontend {

// An image file read through SDL2_image; empty when it can't be.
RgbaImage DecodeWithSdlImage(const std::string& file);

} // namespace frontend
