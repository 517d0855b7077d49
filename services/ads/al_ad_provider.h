#pragma once
#include <optional>
#include <string>

#include "engine/routines/routine.h"
#include "services/ads/ad_config.h"
#include "services/ads/base_ad_provider.h"
#include "services/sdk/mediation/mediation_sdk.h"

namespace Kiln::Ads {

// Interstitial, rewarded and banner advertisements through the mediation service. It starts the service
// once consent is known, keeps one interstitial and one rewarded ad loaded (reloading after each show and
// retrying failed loads after a growing delay), manages a bottom banner, raises the provider events and
// reports revenue, clicks and failures to analytics.
// Without a mediation service in the build (advertising switched off) it comes up at once and every
// advertisement is unavailable.
class ALAdProvider final : public BaseAdProvider {
public:
    const std::string& InterstitialAdUnit() const { return _adConfiguration->_appLovinIntAdUnitAndroid; }
    const std::string& RewardedAdUnit() const { return _adConfiguration->_appLovinRewardedAdUnitAndroid; }
    const std::string& BannerAdUnit() const { return _adConfiguration->_appLovinBannerAdUnitAndroid; }

    void Initialize() override;
    bool IsInitCompleted() override { return _isInitialized; }
    bool IsInterstitialAvailable() override;
    bool IsRewardedAvailable() override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement, InterstitialVideoResult callback) override;
    void ShowRewardedVideo(const std::string& placement, RewardedVideoResult callback) override;
    void LoadBanner(const std::string& placement, float bannerRefreshInterval) override;
    void ToggleBanner(bool show) override;
    void DestroyBanner() override;

    void OnDestroy() override;

    // Consecutive load failures of each format.
    int interstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    int bannerRetryAttempt() const { return _bannerRetryAttempt; }
    bool bannerCreated() const { return _bannerCreated; }
    bool hasPendingRewardedCallback() const { return static_cast<bool>(_lastRewardedCallback); }

private:
    Sdk::IMediationSdk* Sdk() const;
    void OnSdkInitialized();
    void ContinueWithConsent();
    void SetUpInterstitials();
    void SetUpRewarded();
    void SetUpBanners();
    void LoadRewarded();
    void CreateBanner();
    void ReportImpression(const Sdk::MediationAdInfo& info);
    void ReportClick(const Sdk::MediationAdInfo& info);
    // Tries a failed load again after the growing delay; one pending retry per format.
    void ScheduleRetry(engine::RoutineHandle& pending, double delaySeconds, void (ALAdProvider::*load)());
    engine::Routine RetryAfter(double delaySeconds, void (ALAdProvider::*load)());
    engine::Routine BannerRefresh();
    void ReloadBanner();

    std::optional<AdConfig> _adConfiguration;
    bool _isInitialized = false;
    bool _withoutSdk = false;
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    int _bannerRetryAttempt = 0;
    RewardedVideoResult _lastRewardedCallback;
    InterstitialVideoResult _lastInterstitialCallback;
    bool _lastRewardedVideoRewarded = false;
    bool _bannerVisibility = false;
    float _bannerRefreshInterval = 0.0f;
    bool _bannerCreated = false;
    engine::RoutineHandle _internalBannerRefreshRoutine;
    engine::RoutineHandle _interstitialRetry;
    engine::RoutineHandle _rewardedRetry;
    engine::RoutineHandle _bannerRetry;
    engine::Event<>::Token _consentToken = 0;
};

} // namespace Kiln::Ads
