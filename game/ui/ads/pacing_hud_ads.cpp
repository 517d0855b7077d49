/*
 * Forwards the HUD's ad calls to MyAdManager and registers one shared gate under two separate
 * hooks.
 */
#include "game/ui/ads/pacing_hud_ads.h"

#include "services/ads/pacing/my_ad_manager.h"

void PacingHudAds::Initialize() {
    MyAdManager::Initialize();
}

void PacingHudAds::ShowRewarded(const std::string& placement, std::function<void(bool)> result) {
    MyAdManager::showRewarded(placement, std::move(result));
}

void PacingHudAds::ShowInterstitial(bool logs, bool forced, const std::string& placement) {
    MyAdManager::showInterstitial(logs, forced, placement, nullptr);
}

void PacingHudAds::Install() {
    // A function-local static, so both raw hook pointers stay valid after this returns. Each hook
    // is tested on its own.
    static PacingHudAds gate;
    if (!HudAds::Installed()) HudAds::Install(&gate);
    if (!GameManagerHooks::adPacingRules) GameManagerHooks::adPacingRules = &gate;
}
