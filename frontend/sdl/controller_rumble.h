#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/presentation/haptics_reader.h"

namespace frontend {

// Plays the engine's haptic pulses as rumble on the first game controller, when one is plugged in;
// without one it does nothing.
class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    bool hasController() const { return controller_ != nullptr; }
    // A controller plugged in or pulled out.
    void HandleEvent(const SDL_Event& event);
    // Once per drawn frame: rumbles the pulses played since the last call.
    void Update();

private:
    void OpenFirst();
    SDL_GameController* controller_ = nullptr;
    engine::HapticsReader reader_;
    bool started_ = false;
};

} // namespace frontend
