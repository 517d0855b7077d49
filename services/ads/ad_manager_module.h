/*
 * Declares the module that puts a single ad provider behind the IAdManager interface. Requests are
 * forwarded to the provider, while the event accessors return the provider's own event objects
 * through Events, so nothing is relayed or copied. Which set a caller gets is decided at the
 * moment of the call: before Initialize has chosen a provider it is the module's fallback set, and
 * subscriptions made there are not moved over later.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ad_config.h"
#include "services/ads/base_ad_provider.h"
#include "services/core/ad_manager.h"
#include "services/core/base_initializer.h"

namespace Kiln::Ads {

// The advertising module: a thin front over the first provider authored in "AdProviders". Every request
// and every event subscription goes to the provider; each show request is recorded as an analytics
// attempt. Starts once consent is known and finishes when the provider is up.
class AdManager final : public Kiln::Core::BaseInitializer, public IAdManager {
public:
    static constexpr const char* ProvidersFolder = "AdProviders";

    Kiln::Core::KilnModuleKey ModuleKey() const override { return Kiln::Core::KilnModuleKey::AdManager; }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override {
        return {Kiln::Core::KilnModuleKey::ConsentInitializer};
    }

    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override;
    // Does nothing: the provider and its subscriptions stay as they are after this call.
    void Dispose() override {}
    // Readiness shows as the module being finished and through the provider; this stays false.
    bool IsInitalized() override { return _isInitialized; }

    bool IsRewardedAvailable() override;
    // Without a provider the callback, if set, receives false before this call returns; with one,
    // the callback is moved to the provider, which then has to answer it.
    void ShowRewardedVideo(const std::string& placement, RewardedVideoResult callback) override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(const std::string& placement, InterstitialVideoResult callback) override;
    void LoadInterstitial() override;
    void LoadBanner(const std::string& placement, float bannerRefreshInterval) override;
    void DestroyBanner() override;
    void ToggleBanner(bool show) override;

    // A token belongs to the event set it came from. Unsubscribe through the same accessor, and
    // only while Events still picks the same set as when subscribing.
    engine::Event<bool>& RewardedVideoAvailabilityChanged() override {
        return Events().RewardedVideoAvailabilityChanged;
    }
    engine::Event<>& RewardedVideoOpened() override { return Events().RewardedVideoOpened; }
    engine::Event<bool>& RewardedVideoClosed() override { return Events().RewardedVideoClosed; }
    engine::Event<std::string>& RewardedVideoRewarded() override { return Events().RewardedVideoRewarded; }
    engine::Event<std::string>& RewardedVideoClicked() override { return Events().RewardedVideoClicked; }
    engine::Event<>& InterstitialReady() override { return Events().InterstitialReady; }
    engine::Event<>& InterstitialLoadFailed() override { return Events().InterstitialLoadFailed; }
    engine::Event<>& InterstitialOpened() override { return Events().InterstitialOpened; }
    engine::Event<bool>& InterstitialClosed() override { return Events().InterstitialClosed; }
    engine::Event<>& InterstitialClicked() override { return Events().InterstitialClicked; }
    engine::Event<>& BannerLoaded() override { return Events().BannerLoaded; }
    engine::Event<>& BannerLoadFailed() override { return Events().BannerLoadFailed; }
    engine::Event<>& BannerClicked() override { return Events().BannerClicked; }
    engine::Event<>& BannerLeftApplication() override { return Events().BannerLeftApplication; }
    engine::Event<bool>& BannerVisibilityChanged() override { return Events().BannerVisibilityChanged; }
    engine::Event<ImpressionData>& ImpressionSuccess() override { return Events().ImpressionSuccess; }

    // Null until Initialize has found a usable provider, and still null afterwards if there was
    // none. The provider's object hangs under this module, so callers must not destroy it.
    BaseAdProvider* Provider() const { return _provider; }
    // Empty before Initialize and after a failed load. A provider may be chosen all the same, so
    // check it before reading.
    const std::optional<AdConfig>& Configuration() const { return _adConfiguration; }

protected:
    // May return before the module is finished, since completion waits for the provider's
    // Initialized event. Without a provider it returns at once and FinalizeInit is not called.
    void InitStep() override;

private:
    // Without a provider, subscriptions are kept and never raised.
    AdProviderEvents& Events() {
        return _provider ? static_cast<AdProviderEvents&>(*_provider) : _noProvider;
    }
    void LogAttempt(const char* eventId, const std::string& placement);

    std::optional<AdConfig> _adConfiguration;
    // Set once a usable asset is found, and tested before each forwarded request.
    BaseAdProvider* _provider = nullptr;
    // Stands in for the provider's events so that the accessors can return a valid reference at
    // any time. ShowInterstitial raises InterstitialClosed on it when there is no provider.
    AdProviderEvents _noProvider;
    bool _isInitialized = false;
    engine::Event<> _initialized;
    // Filled by InitStep and set back to 0 once the provider has reported that it is up.
    engine::Event<>::Token _providerInitializedToken = 0;
};

} // namespace Kiln::Ads
