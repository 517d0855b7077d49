#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace Kiln::Sdk {

// What the mediation service says about one advertisement in its callbacks. Revenue is in US dollars.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat; // "INTER", "REWARDED" or "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
};

// Why a load or a show failed.
struct MediationErrorInfo {
    int code = 0;
    std::string message;
    std::string adLoadFailureInfo;
};

// Callbacks of the full-screen formats; the rewarded format also grants rewards. Delivered on the main
// thread. Empty members are skipped.
struct FullscreenAdCallbacks {
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& adUnit, const MediationErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onDisplayed;
    std::function<void(const std::string& adUnit, const MediationErrorInfo&, const MediationAdInfo&)>
        onDisplayFailed;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onClicked;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onRevenuePaid;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onHidden;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onReceivedReward;
};

struct BannerCallbacks {
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& adUnit, const MediationErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onClicked;
    std::function<void(const std::string& adUnit, const MediationAdInfo&)> onRevenuePaid;
};

enum class BannerPosition { BottomCenter, TopCenter };

// The mediation service the ad provider talks to. A show with no placement passes an empty optional.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // `onInitialized` runs once the service is up.
    virtual void InitializeSdk(std::function<void()> onInitialized) = 0;
    virtual void SetHasUserConsent(bool consented) = 0;

    virtual void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void SetBannerCallbacks(BannerCallbacks callbacks) = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::optional<std::string>& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::optional<std::string>& placement) = 0;

    // Creating a banner also starts its first load.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, glm::vec4 color) = 0;
    virtual void StopBannerAutoRefresh(const std::string& adUnit) = 0;
    virtual void LoadBanner(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
};

} // namespace Kiln::Sdk
