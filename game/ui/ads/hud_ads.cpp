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

NoHudAds standBy;
IHudAds* installed = nullptr;
const bool resetRegistered = (engine::RegisterStaticReset([] { installed = nullptr; }), true);

} // namespace

void HudAds::Install(IHudAds* ads) {
    installed = ads;
}
bool HudAds::Installed() {
    return dynamic_cast<NoHudAds*>(&Get()) == nullptr;
}
IHudAds& HudAds::Get() {
    return installed ? *installed : standBy;
}
