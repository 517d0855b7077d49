/*
 * Keeps at most one SDL controller open and plays the engine's haptic news on it as rumble. The
 * constructor starts the subsystem and looks for a controller; device events then fill an empty
 * slot or replace the one pulled out. A per-frame update turns the newest pulse into a strength
 * and a length.
 */
#include "frontend/sdl/controller_rumble.h"

#include <algorithm>

#include "engine/presentation/haptics.h"

namespace frontend {

ControllerRumble::ControllerRumble() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (started_) OpenFirst();
    reader_.Take(engine::GetHaptics()); // what played before the window opened is not felt
}

ControllerRumble::~ControllerRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenFirst() {
    // A failed open leaves the pointer null, so the search goes on to the next device.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void ControllerRumble::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) OpenFirst();
    // Removal events carry an instance id, not a device index, so it is compared with the open
    // controller's own id.
    if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
        event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        OpenFirst();
    }
}

void ControllerRumble::Update() {
    // Taken before the controller check, so pulses played while none is plugged in are used up,
    // not felt later.
    const engine::HapticNews news = reader_.Take(engine::GetHaptics());
    if (!controller_) return;
    // When a pulse came along with the stop, its rumble replaces the running one, so no separate
    // stop is sent.
    if (news.stopped && !news.newest) {
        SDL_GameControllerRumble(controller_, 0, 0, 0);
        return;
    }
    if (!news.newest) return;
    const engine::HapticPulse& pulse = *news.newest; // the newest one wins
    float strength = 0.3f;
    Uint32 ms = 40;
    switch (pulse.kind) {
    case engine::HapticKind::LightImpact:
        break;
    case engine::HapticKind::Success:
        strength = 0.6f, ms = 120;
        break;
    case engine::HapticKind::Failure:
        strength = 1.0f, ms = 250;
        break;
    case engine::HapticKind::Constant:
        strength = std::clamp(pulse.amplitude, 0.0f, 1.0f);
        // Seconds become milliseconds, 0.5 giving 500; a negative length counts as zero, since the
        // cast to unsigned needs a value that is not negative.
        ms = static_cast<Uint32>(std::max(0.0f, pulse.durationSeconds) * 1000.0f);
        break;
    }
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, ms);
}

} // namespace frontend
