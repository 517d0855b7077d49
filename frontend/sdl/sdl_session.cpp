#include "frontend/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>

namespace frontend {

SdlSession::SdlSession(Video video) {
    if (video == Video::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // A touch is a finger of its own, never also a mouse click (and the other way round).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (!ok_) return;
    IMG_Quit();
    SDL_Quit();
}

} // namespace frontend
