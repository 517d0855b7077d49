/*
 * Defines what an ad provider offers: requests go in through virtual methods, and results come out
 * through public events that the provider inherits. The ad module calls Initialize first and
 * learns from Initialized or IsInitCompleted when start-up is over.
 */
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "services/core/ad_manager.h"

namespace Kiln::Ads {

// The events every advertising provider raises.
struct AdProviderEvents {
    // Means that start-up is over, not that ads exist: ALAdProvider raises it without a mediation
    // service too.
    engine::Event<> Initialized;
    engine::Event<bool> RewardedVideoAvailabilityChanged;
    engine::Event<> RewardedVideoOpened;
    // In ALAdProvider true means that a reward was received, not merely that the video was shown.
    engine::Event<bool> RewardedVideoClosed;
    engine::Event<std::string> RewardedVideoRewarded;
    engine::Event<std::string> RewardedVideoClicked;
    engine::Event<> InterstitialReady;
    engine::Event<> InterstitialLoadFailed;
    engine::Event<> InterstitialOpened;
    // In ALAdProvider true means displayed and then hidden; false means refused or failed to
    // display.
    engine::Event<bool> InterstitialClosed;
    engine::Event<> InterstitialClicked;
    engine::Event<> BannerLoaded;
    engine::Event<> BannerLoadFailed;
    engine::Event<> BannerClicked;
    engine::Event<> BannerLeftApplication;
    engine::Event<bool> BannerVisibilityChanged;
    engine::Event<ImpressionData> ImpressionSuccess;
};

// The contract of an advertising provider, made by the ad module from the "AdProviders" folder. The
// module hands every request and every event subscription to it.
class BaseAdProvider : public engine::Component, public AdProviderEvents {
public:
    virtual void DestroyBanner() = 0;
    // Raises the closed event alone; no ad is touched and no stored callback is run.
    virtual void FireInterstitialClosedEvent(bool success) { InterstitialClosed.Invoke(success); }
    virtual void FireRewardedClosedEvent(bool success) { RewardedVideoClosed.Invoke(success); }
    virtual void Initialize() = 0;
    virtual bool IsInitCompleted() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void LoadBanner(const std::string& placement, float refreshInterval) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement, InterstitialVideoResult callback) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, RewardedVideoResult callback) = 0;
    virtual void ToggleBanner(bool show) = 0;
};

} // namespace Kiln::Ads
