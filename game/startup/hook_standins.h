#pragma once
#include "game/state/game_manager_hooks.h"

// The floating money and delivery texts before the HUD exists: there is no HUD canvas to float them on,
// so nothing is shown. The HUD replaces it by setting GameManagerHooks::floatingTexts to its own.
class NoHudFloatingTexts final : public IFloatingTexts {
public:
    void ShowFloatingText(const FloatingTextRequest&) override {}
    static NoHudFloatingTexts& Instance();
};
