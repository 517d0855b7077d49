#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/state/game_manager_hooks.h"

namespace engine {
class RectTransform;
} // namespace engine
class FloatingText;

// The game manager's floating texts, shown on the main HUD over the world point they are about. A text
// that ended waits, hidden, for the next one of its layout: the HUD earns money many times a second and
// building the layout each time costs more than the rest of the text's life.
class HudFloatingTexts final : public IFloatingTexts {
public:
    explicit HudFloatingTexts(engine::RectTransform& hudRect);
    void ShowFloatingText(const FloatingTextRequest& request) override;

private:
    using Idle = std::map<std::string, std::vector<engine::Ref<FloatingText>>>; // by layout name
    FloatingText* Take(const std::string& templateName);

    engine::RectTransform& _hudRect;
    // Shared with the texts' end hooks, which may outlive this (the HUD goes first when its scene ends).
    std::shared_ptr<Idle> _idle = std::make_shared<Idle>();
};
