/*
 * Keeps one unowned pointer to the current ad gate and hands out a shared stand-by object while it
 * is null, so callers of Get() need no null check.
 */
#include "game/ui/ads/hud_ads.h"

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"

namespace {

class NoHudAds final : public IHudAds {
public:
    void ShowRewarded(const std::string& placement, std::function<void(bool)> result) override {
        engine::Engine::Current().log().Info("[ADS] Rewarded {0}: not available.", placement);
        if (result) result(false);
    }
    void ShowInterstitial(bool, bool, const std::string& placement) override {
        engine::Engine::Current().log().Info("[ADS] Interstitial {0}: not available.", placement);
    }
};

NoHudAds adsStandBy;
IHudAds* installedAds = nullptr;
// The comma expression makes static initialization register the reset; the bool itself carries
// nothing.
const bool adsResetRegistered = (engine::RegisterStaticReset([] { installedAds = nullptr; }), true);

} // namespace

void HudAds::Install(IHudAds* ads) {
    installedAds = ads;
}
bool HudAds::Installed() {
    return dynamic_cast<NoHudAds*>(&Get()) == nullptr;
}
IHudAds& HudAds::Get() {
    return installedAds ? *installedAds : adsStandBy;
}
