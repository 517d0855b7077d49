#pragma once
#include "frontend/sdl/line_font.h"

namespace frontend {

// The interface font through SDL2_ttf (started here when nobody has).
FontOpening OpenSdlFont();

} // namespace frontend
