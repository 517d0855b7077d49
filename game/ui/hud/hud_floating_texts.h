#pragma once
#include "game/state/game_manager_hooks.h"

namespace engine {
class RectTransform;
} // namespace engine

// The game manager's floating texts, shown on the main HUD over the world point they are about.
class HudFloatingTexts final : public IFloatingTexts {
public:
    explicit HudFloatingTexts(engine::RectTransform& hudRect) : _hudRect(hudRect) {}
    void ShowFloatingText(const FloatingTextRequest& request) override;

private:
    engine::RectTransform& _hudRect;
};
