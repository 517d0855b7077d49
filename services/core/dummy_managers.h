/*
 * Null objects for four service interfaces, which let callers use a manager without testing for
 * its absence. KilnCore's registry owns one of each and its accessors hand them out while no real
 * manager is registered. Each class holds its own events, so subscriptions attach to that object
 * and are lost when the registry is reset and the stand-bys are remade. Analytics output goes to
 * the log, advertisement calls succeed immediately and configuration reads fall back to the
 * caller's value.
 */
#pragma once
#include "services/core/ad_manager.h"
#include "services/core/analytics_manager.h"
#include "services/core/remote_config_manager.h"
#include "services/core/ui_manager.h"

// Stand-by managers, answering for a module that is not present. They never report themselves initialized.
namespace Kiln::Core {

class DummyUIManager final : public IUIManager {
public:
    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override;
    void Dispose() override {}
    // Stays false even after Initialize, so code that checks this first goes on to wait for the
    // Initialized event.
    bool IsInitalized() override { return false; }
    void LevelEnd() override;

private:
    engine::Event<> _initialized; // never raised
};

class DummyAnalyticsManager final : public Analytics::IAnalyticsManager {
public:
    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override;
    // Nothing is acquired by Initialize, so there is nothing to release and the object remains
    // usable afterwards.
    void Dispose() override {}
    bool IsInitalized() override { return false; }
    // Writes the event to the log as a warning, so a build without analytics still shows what would be sent.
    void LogEvent(const Analytics::KilnAnalyticsEvent& evnt) override;

private:
    // Present to satisfy the interface; Initialize logs a line but does not raise it.
    engine::Event<> _initialized;
};

// Every advertisement is available and every show succeeds at once.
class DummyAdManager final : public Ads::IAdManager {
public:
    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override;
    void Dispose() override {}
    bool IsInitalized() override { return false; }

    // True without a load beforehand, so callers that test availability take their normal path
    // into ShowRewardedVideo and get their callback.
    bool IsRewardedAvailable() override { return true; }
    void ShowRewardedVideo(const std::string& placement, Ads::RewardedVideoResult callback) override;
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial(const std::string& placement, Ads::InterstitialVideoResult callback) override;
    // Neither InterstitialReady nor InterstitialLoadFailed follows a load; availability is
    // reported through IsInterstitialAvailable alone.
    void LoadInterstitial() override {}
    // Banner calls leave no state behind and raise no banner event, so a layout that reacts to
    // BannerLoaded or BannerVisibilityChanged stays as it was.
    void LoadBanner(const std::string&, float) override {}
    void DestroyBanner() override {}
    void ToggleBanner(bool) override {}

    // Of the advertisement events below, the show methods raise three: RewardedVideoRewarded,
    // RewardedVideoClosed and InterstitialClosed. The others exist so that subscribing and
    // unsubscribing work as with a real manager.
    engine::Event<bool>& RewardedVideoAvailabilityChanged() override { return _rewardedAvailabilityChanged; }
    engine::Event<>& RewardedVideoOpened() override { return _rewardedOpened; }
    engine::Event<bool>& RewardedVideoClosed() override { return _rewardedClosed; }
    engine::Event<std::string>& RewardedVideoRewarded() override { return _rewardedRewarded; }
    engine::Event<std::string>& RewardedVideoClicked() override { return _rewardedClicked; }
    engine::Event<>& InterstitialReady() override { return _interstitialReady; }
    engine::Event<>& InterstitialLoadFailed() override { return _interstitialLoadFailed; }
    engine::Event<>& InterstitialOpened() override { return _interstitialOpened; }
    engine::Event<bool>& InterstitialClosed() override { return _interstitialClosed; }
    engine::Event<>& InterstitialClicked() override { return _interstitialClicked; }
    engine::Event<>& BannerLoaded() override { return _bannerLoaded; }
    engine::Event<>& BannerLoadFailed() override { return _bannerLoadFailed; }
    engine::Event<>& BannerClicked() override { return _bannerClicked; }
    engine::Event<>& BannerLeftApplication() override { return _bannerLeftApplication; }
    engine::Event<bool>& BannerVisibilityChanged() override { return _bannerVisibilityChanged; }
    engine::Event<Ads::ImpressionData>& ImpressionSuccess() override { return _impressionSuccess; }

private:
    engine::Event<> _initialized;
    engine::Event<bool> _rewardedAvailabilityChanged;
    engine::Event<> _rewardedOpened;
    engine::Event<bool> _rewardedClosed;
    engine::Event<std::string> _rewardedRewarded;
    engine::Event<std::string> _rewardedClicked;
    engine::Event<> _interstitialReady;
    engine::Event<> _interstitialLoadFailed;
    engine::Event<> _interstitialOpened;
    engine::Event<bool> _interstitialClosed;
    engine::Event<> _interstitialClicked;
    engine::Event<> _bannerLoaded;
    engine::Event<> _bannerLoadFailed;
    engine::Event<> _bannerClicked;
    engine::Event<> _bannerLeftApplication;
    engine::Event<bool> _bannerVisibilityChanged;
    engine::Event<Ads::ImpressionData> _impressionSuccess;
};

// Every read returns the caller's default.
class DummyRemoteConfigManager final : public RemoteConfig::IRemoteConfigManager {
public:
    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override {}
    void Dispose() override {}
    bool IsInitalized() override { return false; }

    // Constant, so a SetMode(Remote) beforehand still reads back as DefaultParameter.
    RemoteConfig::RemoteConfigMode GetMode() override {
        return RemoteConfig::RemoteConfigMode::DefaultParameter;
    }
    void SetMode(RemoteConfig::RemoteConfigMode) override {}
    // Agrees with the getters: no key exists, so GetInt with a default of 5 gives 5 for whatever
    // key is asked.
    bool HasKey(const std::string&) override { return false; }
    bool GetBool(const std::string&, bool defaultValue) override { return defaultValue; }
    int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
    float GetFloat(const std::string&, float defaultValue) override { return defaultValue; }
    // Returned by value, so the result stays valid after a temporary default, such as a literal
    // "", is gone.
    std::string GetString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }

private:
    // Without a remote configuration module, KilnCore subscribes its first-session and experiment
    // reports here. This class does not raise the event, so those reports stay pending.
    engine::Event<> _initialized;
};

} // namespace Kiln::Core
