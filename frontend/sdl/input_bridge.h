#pragma once
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/input/input.h"
#include "frontend/sdl/letterbox.h"

namespace frontend {

// Turns the window's mouse, touch and keyboard events into the engine's input events, exactly as tests
// script them: the left mouse button is finger 0, each touch gets a finger of its own. Touches are not
// also taken as mouse clicks.
class InputBridge {
public:
    // Back: the back key (Escape), which closes the topmost popup before it leaves the game.
    enum class Action { None, Quit, Back, ToggleOverlay };

    explicit InputBridge(engine::Input& input) : input_(input) {}
    Action Handle(const SDL_Event& event, const ScreenMapping& mapping, glm::vec2 windowSize);

    static std::optional<engine::Key> MapKey(SDL_Keycode key);

private:
    int TouchIndex(SDL_FingerID id, bool create);

    engine::Input& input_;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> touches_;
};

} // namespace frontend
