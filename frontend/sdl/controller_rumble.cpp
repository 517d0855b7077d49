#include "frontend/sdl/controller_rumble.h"

#include <algorithm>

#include "engine/presentation/haptics.h"

namespace frontend {

ControllerRumble::ControllerRumble() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (started_) OpenFirst();
    seen_ = engine::GetHaptics().played().total();
    stopsSeen_ = engine::GetHaptics().stopCount();
}

ControllerRumble::~ControllerRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void ControllerRumble::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) OpenFirst();
    if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
        event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        OpenFirst();
    }
}

void ControllerRumble::Update() {
    const engine::Haptics& haptics = engine::GetHaptics();
    const auto& played = haptics.played();
    const std::uint64_t fresh = std::min<std::uint64_t>(played.total() - seen_, played.entries().size());
    seen_ = played.total();
    const bool stopped = haptics.stopCount() != stopsSeen_;
    stopsSeen_ = haptics.stopCount();
    if (!controller_) return;
    if (stopped && fresh == 0) {
        SDL_GameControllerRumble(controller_, 0, 0, 0);
        return;
    }
    if (fresh == 0) return;
    const engine::HapticPulse& pulse = played.entries().back(); // the newest one wins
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
        ms = static_cast<Uint32>(std::max(0.0f, pulse.durationSeconds) * 1000.0f);
        break;
    }
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, level, level, ms);
}

} // namespace frontend
