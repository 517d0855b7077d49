/*
 * Stands in for the ad module with no network, timers or loading behind it. A test sets the
 * availability flags, lets the code under test ask for a show, and then ends that show itself with
 * FinishRewarded or CloseInterstitial. Shows record their placement and raise no event; the events
 * come from the two ending methods or from the test through the accessors.
 */
#pragma once
#include <string>
#include <vector>

#include "services/ads/base_ad_provider.h"
#include "services/core/ad_manager.h"

namespace testing_support {

// An ad module whose availability the test sets; shows are recorded and end when the test says so.
class ScriptedAdManager final : public Kiln::Ads::IAdManager, public Kiln::Ads::AdProviderEvents {
public:
    // Changing a flag does not raise RewardedVideoAvailabilityChanged; a test that needs the event
    // must invoke it as well.
    bool rewardedAvailable = false;
    bool interstitialAvailable = false;
    std::vector<std::string> shownInterstitials;
    std::vector<std::string> shownRewarded;
    // Holds the callback of the latest rewarded show until FinishRewarded; empty when none is
    // waiting.
    Kiln::Ads::RewardedVideoResult pendingRewarded;

    // The player watched (or not) the rewarded video to its end.
    void FinishRewarded(bool rewarded) {
        // The placement comes from the latest show, so finishing with a reward needs at least one
        // earlier ShowRewardedVideo call; back() on an empty vector is undefined.
        if (rewarded) RewardedVideoRewarded().Invoke(shownRewarded.back());
        RewardedVideoClosed().Invoke(rewarded);
        // The callback runs last, after the reward and close events. It is moved out and the field
        // cleared first, so a callback that asks for another show can store a new one without it
        // being overwritten here.
        auto callback = std::move(pendingRewarded);
        pendingRewarded = nullptr;
        if (callback) callback(rewarded);
    }
    void CloseInterstitial(bool success) { InterstitialClosed().Invoke(success); }

    engine::Event<>& Initialized() override { return initialized; }
    void Initialize() override {}
    void Dispose() override {}
    // Ready from the start, so code that asks need not wait for the initialized event, which
    // Initialize does not raise.
    bool IsInitalized() override { return true; }
    bool IsRewardedAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo(const std::string& placement, Kiln::Ads::RewardedVideoResult callback) override {
        // Availability is not checked, so a show asked for while the flag is false is recorded
        // too. A second show before FinishRewarded replaces the first callback, which is then not
        // called.
        shownRewarded.push_back(placement);
        pendingRewarded = std::move(callback);
    }
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    // The result callback is dropped, so callers learn of the end through InterstitialClosed
    // alone.
    void ShowInterstitial(const std::string& placement, Kiln::Ads::InterstitialVideoResult) override {
        shownInterstitials.push_back(placement);
    }
    void LoadInterstitial() override {}
    void LoadBanner(const std::string&, float) override {}
    void DestroyBanner() override {}
    // Records the wish without raising BannerVisibilityChanged.
    void ToggleBanner(bool show) override { bannerShown = show; }
    bool bannerShown = false;

    engine::Event<bool>& RewardedVideoAvailabilityChanged() override {
        // Both bases use the same name, one for a method and one for the event itself. The
        // qualifier picks the event; the bare name would mean this method. The accessors below do
        // the same.
        return AdProviderEvents::RewardedVideoAvailabilityChanged;
    }
    engine::Event<>& RewardedVideoOpened() override { return AdProviderEvents::RewardedVideoOpened; }
    engine::Event<bool>& RewardedVideoClosed() override { return AdProviderEvents::RewardedVideoClosed; }
    engine::Event<std::string>& RewardedVideoRewarded() override {
        return AdProviderEvents::RewardedVideoRewarded;
    }
    engine::Event<std::string>& RewardedVideoClicked() override {
        return AdProviderEvents::RewardedVideoClicked;
    }
    engine::Event<>& InterstitialReady() override { return AdProviderEvents::InterstitialReady; }
    engine::Event<>& InterstitialLoadFailed() override { return AdProviderEvents::InterstitialLoadFailed; }
    engine::Event<>& InterstitialOpened() override { return AdProviderEvents::InterstitialOpened; }
    engine::Event<bool>& InterstitialClosed() override { return AdProviderEvents::InterstitialClosed; }
    engine::Event<>& InterstitialClicked() override { return AdProviderEvents::InterstitialClicked; }
    engine::Event<>& BannerLoaded() override { return AdProviderEvents::BannerLoaded; }
    engine::Event<>& BannerLoadFailed() override { return AdProviderEvents::BannerLoadFailed; }
    engine::Event<>& BannerClicked() override { return AdProviderEvents::BannerClicked; }
    engine::Event<>& BannerLeftApplication() override { return AdProviderEvents::BannerLeftApplication; }
    engine::Event<bool>& BannerVisibilityChanged() override {
        return AdProviderEvents::BannerVisibilityChanged;
    }
    engine::Event<Kiln::Ads::ImpressionData>& ImpressionSuccess() override {
        return AdProviderEvents::ImpressionSuccess;
    }

    engine::Event<> initialized;
};

} // namespace testing_support
