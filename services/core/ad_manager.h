/*
 * Declares the contract between the game and whichever advertising service shows rewarded videos,
 * interstitials and banners. A caller asks about availability, shows an ad with a callback for
 * that one request, and can follow the wider course of events through the Event accessors.
 * ImpressionData carries the revenue side to attribution.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "services/core/manager.h"

namespace Kiln::Ads {

// The values are written out, so adding or reordering names does not shift the existing numbers.
enum class AdRevenueSource : std::int32_t { IronSource = 0, AppLovinMAX = 1 };

// Revenue of one shown advertisement, handed to attribution.
struct ImpressionData {
    // AppLovinMAX is the default, so code that reports an IronSource impression has to set the
    // source itself.
    AdRevenueSource source = AdRevenueSource::AppLovinMAX;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adunit;
    std::string placement;
};

using RewardedVideoResult = std::function<void(bool success)>;
using InterstitialVideoResult = std::function<void(bool success)>;

class IAdManager : public Kiln::Core::IManager {
public:
    virtual bool IsRewardedAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement, RewardedVideoResult callback) = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(const std::string& placement, InterstitialVideoResult callback) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner(const std::string& placement, float bannerRefreshInterval) = 0;
    virtual void DestroyBanner() = 0;
    virtual void ToggleBanner(bool show) = 0;

    // The accessors return references, so an implementation must keep each event as an object that
    // outlives the call, and handlers subscribe to that same object.
    virtual engine::Event<bool>& RewardedVideoAvailabilityChanged() = 0;
    virtual engine::Event<>& RewardedVideoOpened() = 0;
    virtual engine::Event<bool>& RewardedVideoClosed() = 0;
    virtual engine::Event<std::string>& RewardedVideoRewarded() = 0;
    virtual engine::Event<std::string>& RewardedVideoClicked() = 0;
    virtual engine::Event<>& InterstitialReady() = 0;
    virtual engine::Event<>& InterstitialLoadFailed() = 0;
    virtual engine::Event<>& InterstitialOpened() = 0;
    virtual engine::Event<bool>& InterstitialClosed() = 0;
    virtual engine::Event<>& InterstitialClicked() = 0;
    virtual engine::Event<>& BannerLoaded() = 0;
    virtual engine::Event<>& BannerLoadFailed() = 0;
    virtual engine::Event<>& BannerClicked() = 0;
    virtual engine::Event<>& BannerLeftApplication() = 0;
    virtual engine::Event<bool>& BannerVisibilityChanged() = 0;
    // The record has no field for the ad format; a handler can tell impressions apart by source,
    // network, adunit and placement.
    virtual engine::Event<ImpressionData>& ImpressionSuccess() = 0;
};

} // namespace Kiln::Ads
