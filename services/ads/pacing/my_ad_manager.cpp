/*
 * Decides when interstitials may appear, falls back to an interstitial when no rewarded video is
 * ready, and keeps a background strip under the banner. Requests pass through pacing checks to the
 * ad module, and the module's events bring back the answers and set the timers that the next
 * checks read. The shared state sits in one PacingState, reached through State(). Initialize has
 * to run before showInterstitial, because the answer to an interstitial arrives only through the
 * subscription made there.
 */
#include "services/ads/pacing/my_ad_manager.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "services/ads/pacing/banner_canvas.h"
#include "services/ads/pacing/rate_us.h"
#include "services/ads/pacing/reward_video_button.h"
#include "services/core/kiln_core.h"
#include "services/sdk/mediation/banner_size.h"

namespace {

using Kiln::Core::KilnCore;

// Holds the changing state in one value, so that Reset can replace it with a single assignment.
struct PacingState {
    // The minimum date until set: the time since is then enormous and never blocks.
    engine::DateTime lastInterstitialTime{0, engine::DateTimeKind::Local};
    engine::DateTime lastRewardedTime{0, engine::DateTimeKind::Local};
    bool allowInterstitials = true;
    MyAdManager::Result rewardedResultAction;
    MyAdManager::Result interstitialResultAction;
    // Kept apart from the handler because a request may come without one and must still block the
    // next.
    bool rewardedPending = false;
    bool interstitialPending = false;
    // Not owned; compared with the current ad module to tell whether the tokens below still belong
    // to it.
    Kiln::Ads::IAdManager* subscribed = nullptr;
    engine::Event<bool>::Token closedToken = 0;
    engine::Event<std::string>::Token rewardedToken = 0;
    // Set only while an interstitial stands in for a rewarded video.
    engine::Event<bool>::Token fallbackToken = 0;
    engine::Event<>::Token bannerLoadedToken = 0;
    engine::GameObject* bannerCanvas = nullptr;
    bool bannerLoaded = false;
    engine::GameObject* bannerBackground = nullptr;
};

PacingState& State() {
    static PacingState state;
    // The comma expression registers the reset once, on first use of the state, and yields true to
    // initialize the static.
    static const bool resetRegistered = (engine::RegisterStaticReset([] { MyAdManager::Reset(); }), true);
    (void)resetRegistered;
    return state;
}

engine::Log& AdLog() {
    return engine::Engine::Current().log();
}

// Read anew on each call, so a changed remote value counts from the next check.
float Remote(const char* key, float defaultValue) {
    return KilnCore::RemoteConfigManager().GetFloat(key, defaultValue);
}

engine::DateTime Now() {
    return engine::Engine::Current().clock().Now();
}

// Calls the handler after taking it out of its place, so it may start the next request.
void Answer(MyAdManager::Result& slot, bool& pending, bool success) {
    MyAdManager::Result taken = std::move(slot);
    slot = nullptr;
    pending = false;
    if (taken) taken(success);
}

void OnInterstitialClosed(bool success) {
    AdLog().Info("[ADRULE] INTERSTITIAL Time SET");
    // The interval starts again after a failed display as well, since success is not looked at
    // here.
    State().lastInterstitialTime = Now();
    if (State().interstitialPending)
        Answer(State().interstitialResultAction, State().interstitialPending, success);
}

void OnRewardedRewarded(const std::string&) {
    AdLog().Info("[ADRULE] REWARDED Time SET");
    State().lastRewardedTime = Now();
}

void OnBannerLoaded() {
    PacingState& s = State();
    // Needed for the first load only: bannerLoaded stays true afterwards, and ToggleBanner then
    // shows the strip directly.
    if (s.subscribed && s.bannerLoadedToken) s.subscribed->BannerLoaded().Unsubscribe(s.bannerLoadedToken);
    s.bannerLoadedToken = 0;
    s.bannerLoaded = true;
    MyAdManager::CreateBannerCanvas();
    if (s.bannerBackground) s.bannerBackground->SetActive(true);
}

} // namespace

// Stands in until Initialize reads the real value from the screen.
float MyAdManager::dpi = 160.0f;
float MyAdManager::bannerFactor = 1.0f;

void MyAdManager::Initialize() {
    // Drops earlier subscriptions first, so a second call does not make each event arrive twice.
    UnregisterFromEvents();
    PacingState& s = State();
    s.subscribed = &KilnCore::AdManager();
    s.closedToken = s.subscribed->InterstitialClosed().Subscribe([](bool ok) { OnInterstitialClosed(ok); });
    s.rewardedToken = s.subscribed->RewardedVideoRewarded().Subscribe(
        [](std::string placement) { OnRewardedRewarded(placement); });
    dpi = engine::Engine::Current().screen().dpi;
}

void MyAdManager::UnregisterFromEvents() {
    PacingState& s = State();
    if (!s.subscribed) return;
    // The ad module may have been replaced since (the service root went away): only unsubscribe from
    // the one subscribed to while it is still the one in place.
    if (s.subscribed == &KilnCore::AdManager()) {
        s.subscribed->InterstitialClosed().Unsubscribe(s.closedToken);
        s.subscribed->RewardedVideoRewarded().Unsubscribe(s.rewardedToken);
        // These two tokens exist only while a fallback or a first banner load is awaited, so they
        // are tested first.
        if (s.fallbackToken) s.subscribed->InterstitialClosed().Unsubscribe(s.fallbackToken);
        if (s.bannerLoadedToken) s.subscribed->BannerLoaded().Unsubscribe(s.bannerLoadedToken);
    }
    s.subscribed = nullptr;
    s.closedToken = s.rewardedToken = s.fallbackToken = 0;
    s.bannerLoadedToken = 0;
}

float MyAdManager::TimeSinceLastInterstitial() {
    return static_cast<float>(Now().SecondsSince(State().lastInterstitialTime));
}
float MyAdManager::TimeSinceLastRewarded() {
    return static_cast<float>(Now().SecondsSince(State().lastRewardedTime));
}

bool MyAdManager::AllowInterstitials() {
    return State().allowInterstitials;
}
void MyAdManager::SetAllowInterstitials(bool allow) {
    State().allowInterstitials = allow;
    AdLog().Info("[INTERSTITIAL] Allow set: {0}", allow);
}
float MyAdManager::GracePeriodAfterBackground() {
    return Remote(GracePeriodAfterBackgroundKey, GracePeriodAfterBackgroundDefault);
}
bool MyAdManager::FirstInterShowed() {
    // A missing entry reads as 0, which means not shown yet.
    return engine::Engine::Current().prefs().GetInt(FirstInterShowedKey, 0) != 0;
}
void MyAdManager::SetFirstInterShowed() {
    engine::Engine::Current().prefs().SetInt(FirstInterShowedKey, 1);
}

// Returns true when the show was handed to the ad module; the result then comes later, on closing.
// On false the result has already been called with false. A forced request skips the rating and
// pacing rules, but not the availability check or the one-at-a-time rule.
bool MyAdManager::showInterstitial(bool logs, bool forced, const std::string& placement, Result result) {
    PacingState& s = State();
    auto& log = AdLog();
    const float r = TimeSinceLastRewarded();
    const float i = TimeSinceLastInterstitial();
    const float t = static_cast<float>(engine::Engine::Current().time().time);
    const float p = KilnCore::TotalPlayTime();
    const float afterRewarded =
        Remote(NoInterstitialPeriodAfterRewardedKey, NoInterstitialPeriodAfterRewardedDefault);
    const float interval = Remote(InterstitialIntervalKey, InterstitialIntervalDefault);
    const float atStart = Remote(NoInterstitialPeriodAtStartKey, NoInterstitialPeriodAtStartDefault);
    const float playTime = Remote(NoInterstitialPlayTimeKey, NoInterstitialPlayTimeDefault);
    const auto* configuration = KilnCore::Configuration();
    const bool sandbox = configuration && configuration->GetEnvironment() == Kiln::Core::Environment::Sandbox;
    // The sandbox prints the measured values even without logs; the reasons for a refusal still
    // need logs.
    const bool verbose = logs || sandbox;
    if (verbose) {
        log.Info("[ADRULE] --------------------");
        log.Write(engine::LogLevel::Info, "[ADRULE] Placement: " + placement);
        log.Info("[ADRULE] Forced: {0}", forced);
        log.Write(engine::LogLevel::Info, "[ADRULE] Trying to trigger " + placement);
        log.Info("[ADRULE] Time Since Rewarded: {0}/{1}", r, afterRewarded);
        log.Info("[ADRULE] Time Since Interstitial: {0}/{1}", i, interval);
        log.Info("[ADRULE] Time Since Start: {0}/{1}", t, atStart);
        log.Info("[ADRULE] Total Play Time: {0}/{1}", p, playTime);
        log.Info("[ADRULE] Allow Interstitials: {0}", s.allowInterstitials);
    }
    auto refuse = [&] {
        if (logs) log.Info("[ADRULE] Skipping interstitial.");
        if (result) result(false);
        return false;
    };
    if (!forced) {
        // While the user has not rated, a request that is due opens the rate flow instead of an
        // ad, and one that is not due fails the checks below, so only forced requests get through.
        if (!RateUs::UserRated() && t > atStart && i > interval) {
            if (logs) log.Info("[ADRULE] User did not rate yet. Triggering the rate flow");
            // Moves the timer to half the interval: with an interval of 60 seconds the last
            // interstitial then counts as 30 seconds old, leaving about 30 more to wait.
            RateUs::Instance().TriggerRateFlow([interval] { ResetInterstitialTimer(interval / 2.0f); });
            return refuse();
        }
        // Each limit must be exceeded, not just reached: with an interval of 60, exactly 60
        // seconds is still refused.
        const bool allowed =
            s.allowInterstitials && t > atStart && i > interval && p > playTime && r > afterRewarded;
        if (!allowed) return refuse();
    }
    const bool available = KilnCore::AdManager().IsInterstitialAvailable();
    if (logs) log.Info("[ADRULE] Available: {0}", available);
    if (!available) {
        if (logs) log.Info("[ADRULE] Interstitial is not available!");
        return refuse();
    }
    if (s.interstitialPending) {
        // One interstitial at a time: the one on screen keeps its caller's answer.
        if (logs) log.Info("[ADRULE] An interstitial is already showing.");
        return refuse();
    }
    s.interstitialResultAction = std::move(result);
    s.interstitialPending = true;
    if (logs) log.Info("[ADRULE] Showing interstitial!");
    // No callback is passed because OnInterstitialClosed gives the answer from the closed event;
    // passing one as well would make a second path for it.
    KilnCore::AdManager().ShowInterstitial(placement, nullptr);
    return true;
}

// Tries a rewarded video, then an interstitial in its place, and otherwise answers false at once.
// Each way ends in Answer, which frees the pending flag before the buttons are restarted.
void MyAdManager::showRewarded(const std::string& placement, Result result) {
    PacingState& s = State();
    AdLog().Write(engine::LogLevel::Info, "[REWARDED] Rewarded: " + placement);
    if (s.rewardedPending) {
        // A video is under way: its caller keeps its answer; this request is refused at once.
        AdLog().Warning("[REWARDED] A rewarded request is already under way; {0} is refused.", placement);
        if (result) result(false);
        return;
    }
    s.rewardedResultAction = std::move(result);
    s.rewardedPending = true;
    auto& ads = KilnCore::AdManager();
    if (ads.IsRewardedAvailable()) {
        ads.ShowRewardedVideo(placement, [](bool success) {
            Answer(State().rewardedResultAction, State().rewardedPending, success);
            RewardVideoButton::restartAll();
        });
    } else if (ads.IsInterstitialAvailable()) {
        // Recorded even if Initialize has not run, so that UnregisterFromEvents can find the
        // fallback token.
        s.subscribed = s.subscribed ? s.subscribed : &ads;
        s.fallbackToken = ads.InterstitialClosed().Subscribe([](bool success) {
            PacingState& now = State();
            // Serves one closing only; if it stayed subscribed, later interstitials would answer
            // rewarded requests.
            KilnCore::AdManager().InterstitialClosed().Unsubscribe(now.fallbackToken);
            now.fallbackToken = 0;
            // The reward stands for an interstitial that was seen; one that failed to show earns nothing.
            if (success) {
                AdLog().Info("[ADRULE] REWARDED Time SET(Interstitial)");
                now.lastRewardedTime = Now();
            }
            Answer(now.rewardedResultAction, now.rewardedPending, success);
            RewardVideoButton::restartAll();
        });
        ads.ShowInterstitial(FallbackPlacement, nullptr);
    } else {
        Answer(s.rewardedResultAction, s.rewardedPending, false);
        RewardVideoButton::restartAll();
    }
}

bool MyAdManager::isRewardedReady() {
    auto& ads = KilnCore::AdManager();
    // Counts an interstitial too, matching the fallback in showRewarded.
    return ads.IsRewardedAvailable() || ads.IsInterstitialAvailable();
}

// Makes the last interstitial look more recent, never older. With 30 given, one shown 100 seconds
// ago then counts as 30 seconds old, while one shown 20 seconds ago is left alone. If none was
// shown yet, the wait starts from 30 as well.
void MyAdManager::ResetInterstitialTimer(float seconds) {
    if (TimeSinceLastInterstitial() <= seconds) return;
    State().lastInterstitialTime = Now().AddSeconds(-seconds);
    AdLog().Info("[ADRULE] Time Since Last Interstitial: {0}", TimeSinceLastInterstitial());
    AdLog().Info("[ADRULE] Time Since Last Rewarded: {0}", TimeSinceLastRewarded());
}

// Banner background.

void MyAdManager::ToggleBanner(bool show) {
    PacingState& s = State();
    auto& ads = KilnCore::AdManager();
    if (show) {
        CreateBannerCanvas();
        ads.ToggleBanner(true);
        if (s.bannerLoaded) {
            // A banner has loaded before, so the strip need not wait for another load event.
            if (s.bannerBackground) s.bannerBackground->SetActive(true);
        } else if (!s.bannerLoadedToken) {
            s.subscribed = s.subscribed ? s.subscribed : &ads;
            s.bannerLoadedToken = ads.BannerLoaded().Subscribe([] { OnBannerLoaded(); });
        }
        RecalculateBannerSize();
    } else {
        ads.ToggleBanner(false);
        // Without this, a load that finishes after hiding would bring the strip back.
        if (s.bannerLoadedToken) ads.BannerLoaded().Unsubscribe(s.bannerLoadedToken);
        s.bannerLoadedToken = 0;
        if (s.bannerBackground) s.bannerBackground->SetActive(false);
    }
}

void MyAdManager::CreateBannerCanvas() {
    PacingState& s = State();
    if (s.bannerCanvas) return;
    // Has to come before Instantiate, which looks the template up by name.
    RegisterBannerCanvasTemplate();
    s.bannerCanvas = engine::GameObject::Instantiate(BannerCanvasTemplate);
    if (!s.bannerCanvas) return;
    // Keeps the canvas across scene changes, as the pointer in the state is reused and the canvas
    // is not built again.
    engine::Engine::Current().DontDestroyOnLoad(s.bannerCanvas);
    engine::Transform* safeArea = s.bannerCanvas->transform()->Find("SafeArea");
    engine::Transform* background = safeArea ? safeArea->Find("BannerBG") : nullptr;
    s.bannerBackground = background ? background->gameObject() : nullptr;
    // The strip starts hidden and is shown once a banner has loaded, so no empty white bar appears
    // before that.
    if (!s.bannerBackground)
        AdLog().Error("[BANNER BG] {0} has no SafeArea/BannerBG: no background under the banner.",
                      BannerCanvasTemplate);
    else
        s.bannerBackground->SetActive(false);
}

// Sets only the height, from the current dpi and bannerFactor, and keeps the width that the
// anchors gave.
void MyAdManager::RecalculateBannerSize() {
    const int h = CalculateBannerHeightAndroid();
    AdLog().Info("[BANNER BG] Height: {0}", h);
    if (!State().bannerBackground) return;
    if (auto* rect = State().bannerBackground->GetComponent<engine::RectTransform>())
        rect->SetSize({rect->size().x, static_cast<float>(h)});
}

int MyAdManager::CalculateBannerHeightAndroid() {
    return Kiln::Sdk::BannerHeightPixels(dpi, bannerFactor, Kiln::Sdk::AndroidBannerPoints);
}

int MyAdManager::CalculateBannerHeightIos() {
    AdLog().Info("[DPI] Screen dpi: {0}", dpi);
    return Kiln::Sdk::BannerHeightPixels(dpi, bannerFactor, Kiln::Sdk::IosBannerPoints);
}

engine::GameObject* MyAdManager::BannerBackground() {
    // Null until CreateBannerCanvas has run and found the strip in the template.
    return State().bannerBackground;
}

void MyAdManager::Reset() {
    // Goes back to the starting values: no pending request, interstitials allowed, and dates so
    // old that they block nothing.
    State() = PacingState{};
    dpi = 160.0f;
    bannerFactor = 1.0f;
}
