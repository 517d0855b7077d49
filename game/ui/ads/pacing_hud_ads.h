#pragma once
#include "game/state/game_manager_hooks.h"
#include "game/ui/ads/hud_ads.h"

// The running game's advertising: the HUD's reward buttons and the game manager's start go through the
// pacing gate in front of the service layer's ad module.
class PacingHudAds final : public IHudAds, public IAdPacingRules {
public:
    void Initialize() override;
    void ShowRewarded(const std::string& placement, std::function<void(bool success)> result) override;
    void ShowInterstitial(bool logs, bool forced, const std::string& placement) override;

    // Installs the gate where nothing else is installed (tests keep their own doubles).
    static void Install();
};
