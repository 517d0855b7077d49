#pragma once
#include <functional>
#include <string>

#include "engine/time/date_time.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

// The game's own gate in front of the ad module: whether an interstitial may show now (the pacing
// rules), rewarded videos for the reward buttons with an interstitial as the fallback, the times the last
// advertisements ended, and the background under an ad banner. Main thread only; a new engine resets it.
class MyAdManager {
public:
    // Remote keys of the rules, read afresh at every use, with their defaults.
    static constexpr const char* InterstitialIntervalKey = "InterstitialInterval";
    static constexpr float InterstitialIntervalDefault = 120.0f;
    static constexpr const char* NoInterstitialPeriodAtStartKey = "NoInterstitialPeriodAtStart";
    static constexpr float NoInterstitialPeriodAtStartDefault = 10.0f;
    static constexpr const char* NoInterstitialPeriodAfterRewardedKey = "NoInterstitialPeriodAfterRewarded";
    static constexpr float NoInterstitialPeriodAfterRewardedDefault = 120.0f;
    static constexpr const char* NoInterstitialPlayTimeKey = "NoInterstitialPlayTime";
    static constexpr float NoInterstitialPlayTimeDefault = 120.0f;
    static constexpr const char* GracePeriodAfterBackgroundKey = "GracePeriodAfterBackground";
    static constexpr float GracePeriodAfterBackgroundDefault = 0.0f;
    static constexpr const char* FirstInterShowedKey = "FirstInterShowed";
    static constexpr const char* FallbackPlacement = "rewarded";
    static constexpr const char* BannerCanvasTemplate = "BannerCanvas";

    using Result = std::function<void(bool success)>;

    // Subscribes to the ad module's close and reward events and reads the screen density.
    static void Initialize();
    static void UnregisterFromEvents();

    // True when an interstitial was started; `result` (if any) hears the outcome exactly once: false at
    // once when refused or unavailable, else when the interstitial closes.
    static bool showInterstitial(bool logs, bool forced, const std::string& placement, Result result);
    // `result` is called exactly once with whether the reward was earned. The pacing rules don't apply.
    static void showRewarded(const std::string& placement, Result result);
    static bool isRewardedReady();
    // Moves the last interstitial's time so that exactly `seconds` have passed, when more had.
    static void ResetInterstitialTimer(float seconds);

    static bool AllowInterstitials();
    static void SetAllowInterstitials(bool allow);
    static float GracePeriodAfterBackground();
    static bool FirstInterShowed();
    static void SetFirstInterShowed();
    static float TimeSinceLastInterstitial();
    static float TimeSinceLastRewarded();

    // The banner background (the game itself shows no banner).
    static void ToggleBanner(bool show);
    static void CreateBannerCanvas();
    static void RecalculateBannerSize();
    static int CalculateBannerHeightAndroid();
    static int CalculateBannerHeightIos();
    static engine::GameObject* BannerBackground();
    static float dpi;
    static float bannerFactor;

    static void Reset();
};
