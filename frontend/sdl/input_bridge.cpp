/*
 * Turns each SDL event into calls on the engine's input and returns an Action only for what the
 * caller must do itself: quit, go back or toggle the overlay. Positions pass through the
 * ScreenMapping first, so the engine gets its own bottom-left screen points. Two pieces of state
 * last between events: whether the left button is down, and which finger number each live touch
 * holds. A press must come through here before its drag and release count.
 */
#include "frontend/sdl/input_bridge.h"

namespace frontend {

std::optional<engine::Key> InputBridge::MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return engine::Key::Space;
    case SDLK_x:
        return engine::Key::X;
    case SDLK_c:
        return engine::Key::C;
    case SDLK_d:
        return engine::Key::D;
    case SDLK_n:
        return engine::Key::N;
    case SDLK_m:
        return engine::Key::M;
    case SDLK_i:
        return engine::Key::I;
    case SDLK_p:
        return engine::Key::P;
    case SDLK_LEFT:
        return engine::Key::LeftArrow;
    case SDLK_RIGHT:
        return engine::Key::RightArrow;
    case SDLK_LSHIFT:
        return engine::Key::LeftShift;
    case SDLK_F2:
        return engine::Key::F2;
    default:
        return std::nullopt;
    }
}

// Returns the number a touch already holds; a new touch gets the lowest free one from 1, but only
// when `create` is set, else -1. With touches on 1 and 2, lifting the first frees 1, so the next
// touch takes 1 while the other keeps 2.
int InputBridge::TouchIndex(SDL_FingerID id, bool create) {
    if (auto it = touches_.find(id); it != touches_.end()) return it->second;
    if (!create) return -1;
    int index = 1; // 0 is the mouse
    for (;;) {
        bool taken = false;
        for (const auto& [other, used] : touches_)
            taken = taken || used == index;
        if (!taken) break;
        ++index;
    }
    touches_[id] = index;
    return index;
}

InputBridge::Action InputBridge::Handle(const SDL_Event& event, const ScreenMapping& mapping,
                                        glm::vec2 windowSize) {
    switch (event.type) {
    case SDL_QUIT:
        return Action::Quit;
    case SDL_KEYDOWN:
        // Held down it repeats: one press closes one popup, never the game behind it.
        if (event.key.keysym.sym == SDLK_ESCAPE) return event.key.repeat ? Action::None : Action::Back;
        if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) return Action::ToggleOverlay;
        // Repeats are dropped so that a held key reaches the engine as one HoldKey, ended by the
        // ReleaseKey on key-up.
        if (auto key = MapKey(event.key.keysym.sym); key && !event.key.repeat) input_.HoldKey(*key);
        return Action::None;
    case SDL_KEYUP:
        if (auto key = MapKey(event.key.keysym.sym)) input_.ReleaseKey(*key);
        return Action::None;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        input_.PressFinger(0, mapping.WindowToScreen({event.button.x, event.button.y}));
        return Action::None;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        const glm::vec2 at = mapping.WindowToScreen({event.motion.x, event.motion.y});
        if (mouseDown_)
            input_.MoveFinger(0, at);
        else
            input_.MovePointer(at);
        return Action::None;
    }
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so finger 0 is never lifted without
        // having been pressed.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            break;
        mouseDown_ = false;
        input_.ReleaseFinger(0, mapping.WindowToScreen({event.button.x, event.button.y}));
        return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives touch positions as fractions of the window, so 0.5 in a window 800 points wide
        // becomes 400 before mapping.
        const glm::vec2 at =
            mapping.WindowToScreen({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y});
        const int index = TouchIndex(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        // A move or lift of a touch whose press was not seen has no number and is dropped.
        if (index < 0) break;
        if (event.type == SDL_FINGERDOWN) {
            input_.PressFinger(index, at);
        } else if (event.type == SDL_FINGERMOTION) {
            input_.MoveFinger(index, at);
        } else {
            input_.ReleaseFinger(index, at);
            touches_.erase(event.tfinger.fingerId);
        }
        return Action::None;
    }
    default:
        break;
    }
    return Action::None;
}

} // namespace frontend
