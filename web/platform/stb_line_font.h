#pragma once
#include "frontend/sdl/line_font.h"

namespace web {

// The interface font rasterised by stb_truetype, sized as SDL2_ttf sizes it on the desktop (the pixel
// size is the em square), so texts fit their boxes the same way.
frontend::FontOpening OpenStbFont();

} // namespace web
