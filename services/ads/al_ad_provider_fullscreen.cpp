// Interstitial and rewarded callbacks of the mediation provider.
#include "engine/core/engine.h"
#include "services/ads/ad_revenue_events.h"
#include "services/ads/al_ad_provider.h"
#include "services/ads/load_retry.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Ads {
namespace {

void LogAnalytics(Analytics::KilnAnalyticsEvent evnt) {
    Core::KilnCore::AnalyticsManager().LogEvent(evnt);
}

// Calls the callback after clearing it, so a callback that starts the next show keeps the new one.
template <class Callback>
void CallAndClear(Callback& callback, bool success) {
    Callback taken = std::move(callback);
    // A moved-from callback need not be empty, and ShowRewardedVideo takes a non-empty one to mean
    // that a video is showing.
    callback = nullptr;
    if (taken) taken(success);
}

} // namespace

// Keeps an interstitial in stock: the first load is made here, and each hidden or failed display
// asks for the next one. A failed load goes through ScheduleRetry instead, with a delay that grows
// until onLoaded resets the count.
void ALAdProvider::SetUpInterstitials() {
    Sdk::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [this](const std::string& adUnit, const Sdk::MediationAdInfo&) {
        engine::Engine::Current().log().Write(engine::LogLevel::Info,
                                              "[AppLovin] Interstitial loaded. " + adUnit);
        _interstitialRetryAttempt = 0;
        InterstitialReady.Invoke();
    };
    callbacks.onLoadFailed = [this](const std::string&, const Sdk::MediationErrorInfo& error) {
        InterstitialLoadFailed.Invoke();
        ++_interstitialRetryAttempt;
        // Computed once so that the log and the timer agree: after two failures in a row the count
        // is 2 and the delay 4 seconds.
        const double delay = RetryDelaySeconds(_interstitialRetryAttempt);
        engine::Engine::Current().log().Info("[AppLovin] Interstitial failed. Attempt: {0}, Delay: {1}",
                                             _interstitialRetryAttempt, delay);
        ScheduleRetry(_interstitialRetry, delay, &ALAdProvider::LoadInterstitial);
        AdRevenueEvents::LogLoadFailure("interstitial", error);
    };
    callbacks.onDisplayed = [this](const std::string&, const Sdk::MediationAdInfo&) {
        InterstitialOpened.Invoke();
        LogAnalytics(Analytics::KilnAnalyticsEvent("InterstitialOpen"));
    };
    // A failed display ends the show just as hiding does, but with false, so a waiting caller
    // still gets an answer.
    callbacks.onDisplayFailed = [this](const std::string&, const Sdk::MediationErrorInfo&,
                                       const Sdk::MediationAdInfo&) {
        InterstitialClosed.Invoke(false);
        CallAndClear(_lastInterstitialCallback, false);
        LoadInterstitial();
    };
    callbacks.onClicked = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        InterstitialClicked.Invoke();
        ReportClick(info);
    };
    callbacks.onRevenuePaid = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        ReportImpression(info);
    };
    callbacks.onHidden = [this](const std::string&, const Sdk::MediationAdInfo&) {
        // True here means that the ad was displayed and then closed. Listeners hear it before the
        // caller's own callback, and the next load follows both.
        InterstitialClosed.Invoke(true);
        CallAndClear(_lastInterstitialCallback, true);
        LoadInterstitial();
        LogAnalytics(Analytics::KilnAnalyticsEvent("InterstitialClose"));
    };
    // Registered before the first load, so that its result has a receiver.
    Sdk()->SetInterstitialCallbacks(std::move(callbacks));
    engine::Engine::Current().log().Info("[AppLovin] Registered to the interstitial events.");
    LoadInterstitial();
}

// Works like the interstitial set-up, except that the next video is requested before the listeners
// and the caller are told, and that the closing result depends on the reward.
void ALAdProvider::SetUpRewarded() {
    Sdk::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [this](const std::string&, const Sdk::MediationAdInfo&) {
        _rewardedRetryAttempt = 0;
        RewardedVideoAvailabilityChanged.Invoke(true);
    };
    callbacks.onLoadFailed = [this](const std::string&, const Sdk::MediationErrorInfo& error) {
        ++_rewardedRetryAttempt;
        ScheduleRetry(_rewardedRetry, RetryDelaySeconds(_rewardedRetryAttempt), &ALAdProvider::LoadRewarded);
        AdRevenueEvents::LogLoadFailure("rewarded", error);
        // Sent on each failed load, even if the listeners were already told false.
        RewardedVideoAvailabilityChanged.Invoke(false);
    };
    callbacks.onDisplayed = [this](const std::string&, const Sdk::MediationAdInfo&) {
        RewardedVideoOpened.Invoke();
        LogAnalytics(Analytics::KilnAnalyticsEvent("RewardedOpen"));
    };
    callbacks.onDisplayFailed = [this](const std::string&, const Sdk::MediationErrorInfo&,
                                       const Sdk::MediationAdInfo&) {
        LoadRewarded();
        RewardedVideoClosed.Invoke(false);
        CallAndClear(_lastRewardedCallback, false);
    };
    callbacks.onClicked = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        RewardedVideoClicked.Invoke(info.placement);
        ReportClick(info);
    };
    callbacks.onReceivedReward = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        // Only noted here; the caller gets its answer in onHidden. The flag stays set until
        // ShowRewardedVideo clears it for the next video.
        _lastRewardedVideoRewarded = true;
        RewardedVideoRewarded.Invoke(info.placement);
        LogAnalytics(
            Analytics::KilnAnalyticsEvent("RewardedRewarded", 0.0f, {{"placement", info.placement}}));
    };
    callbacks.onRevenuePaid = [this](const std::string&, const Sdk::MediationAdInfo& info) {
        ReportImpression(info);
    };
    callbacks.onHidden = [this](const std::string&, const Sdk::MediationAdInfo&) {
        LoadRewarded();
        // Copied first because a listener or the callback may start another show, which clears the
        // flag; both then get the same result. It is true only if the reward was reported before
        // the video was hidden, so a video closed early gives false.
        const bool rewarded = _lastRewardedVideoRewarded;
        RewardedVideoClosed.Invoke(rewarded);
        CallAndClear(_lastRewardedCallback, rewarded);
        LogAnalytics(Analytics::KilnAnalyticsEvent("RewardedClose"));
    };
    Sdk()->SetRewardedCallbacks(std::move(callbacks));
    // Needs _isInitialized, which ContinueWithConsent sets before it calls this method.
    LoadRewarded();
}

} // namespace Kiln::Ads
