#pragma once
#include <string>

#include "frontend/sdl/painter.h"

namespace web {

// A PNG file read with stb_image; empty when it can't be.
frontend::RgbaImage DecodeWithStbImage(const std::string& file);

} // namespace web
