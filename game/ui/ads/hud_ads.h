#pragma once
#include <functional>
#include <string>

// What the HUD's reward and purchase buttons ask of advertising: the game's ad pacing gate. Until that gate
// is installed, the stand-by answers every rewarded request with "not available" (false, at once) and
// shows no interstitial.
class IHudAds {
public:
    virtual ~IHudAds() = default;
    // `result(success)` is called exactly once.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool success)> result) = 0;
    // Fire and forget: the caller goes on whatever the advertisement does.
    virtual void ShowInterstitial(bool logs, bool forced, const std::string& placement) = 0;
};

struct HudAds {
    // Null restores the stand-by.
    static void Install(IHudAds* ads);
    static IHudAds& Get();
    static bool Installed();
};
