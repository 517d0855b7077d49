/*
 * Starts the ad services on a simulated mediation network and gives tests short ways to step time,
 * reach the live objects and read what happened. StartAds writes the content, starts the service
 * root and then swaps in a recording analytics manager; the accessors look the objects up on each
 * call, so they work only between StartAds and Stop. ProviderEventLog turns the ad manager's
 * events into text lines that a test can compare in order. ReliableNetwork is the settings object
 * for tests that need predictable ads.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/headless_runner.h"
#include "services/ads/ad_manager_module.h"
#include "services/ads/al_ad_provider.h"
#include "services/analytics/analytics_fixture.h"
#include "services/sdk/mediation/mediation_network_host.h"
#include "services/testing/recording_analytics_manager.h"

namespace testing_support {

// The shipped service modules on content of the test's own, whose ad configuration sets the simulated
// network's behaviour; analytics events are recorded once the stack is up.
class AdStackFixture : public AnalyticsFixture {
protected:
    // `network` is the JSON object of the simulated network's settings.
    void StartAds(const std::string& network = R"({})", bool autoRefreshBanners = false,
                  Kiln::Core::ServiceSettings settings = {}) {
        // Start is called with shipped set to false below, so the assets the stack needs are
        // copied in one by one. AdConfiguration is not among them because it is written by hand
        // next.
        for (const char* path :
             {"Initializers/ConsentInitializer", "Initializers/AdManager", "Initializers/AnalyticsManager",
              "Initializers/AdjustInitializer", "Initializers/FirebaseInitializer",
              "AnalyticsProviders/FirebaseAnalyticsProvider", "AdProviders/ALAdProvider",
              "KilnConfigs/AppConfiguration", "KilnConfigs/AdjustAttribConfiguration"})
            CopyShipped(path);
        // The network argument is pasted in as it stands, so it must be a complete JSON object.
        // With {"fillRate": 1.5} and no auto refresh the text ends in "_useMediationAutoRefresh":
        // false, "_simulatedNetwork": {"fillRate": 1.5}}.
        WriteAsset("KilnConfigs/AdConfiguration", std::string(R"({"_appLovinIntAdUnitAndroid": "inter-unit",
                                   "_appLovinRewardedAdUnitAndroid": "rewarded-unit",
                                   "_appLovinBannerAdUnitAndroid": "banner-unit",
                                   "_useMediationAutoRefresh": )") +
                                                      (autoRefreshBanners ? "true" : "false") +
                                                      R"(, "_simulatedNetwork": )" + network + "}");
        // The recorder is installed after the start, so events logged while the root starts go to
        // the real manager and are not in analytics.events.
        Start(std::move(settings), /*shipped=*/false);
        scope = std::make_unique<Kiln::Core::ScopedAnalyticsManager>(analytics);
    }
    // Steps until both full-screen ads are loaded.
    bool StepUntilLoaded(std::int64_t maxFrames = 60 * 60) {
        // Both ads must be available in the same frame; the default limit is 3600 frames.
        return runner().StepUntil(
            [&] { return ads().IsInterstitialAvailable() && ads().IsRewardedAvailable(); }, maxFrames);
    }
    void StepSeconds(double seconds) { runner().StepSeconds(seconds); }
    // A new runner is made for each call, and it keeps a reference to the current engine. Don't
    // hold one across Stop.
    engine::HeadlessRunner runner() { return engine::HeadlessRunner(*engine); }

    Kiln::Ads::IAdManager& ads() { return Kiln::Core::KilnCore::AdManager(); }
    Kiln::Ads::ALAdProvider& provider() {
        // The reference cast throws std::bad_cast if another ad module is installed, such as a
        // scripted one, so this is for the shipped AdManager with its ALAdProvider.
        return *dynamic_cast<Kiln::Ads::ALAdProvider*>(dynamic_cast<Kiln::Ads::AdManager&>(ads()).Provider());
    }
    Kiln::Sdk::SimulatedMediationNetwork& network() {
        // Needs a running host, since Current is dereferenced without a check.
        return Kiln::Sdk::MediationNetworkHost::Current()->network();
    }

    // The ids of the recorded analytics events that match one of `ids`, in order.
    std::vector<std::string> Events(const std::vector<std::string>& ids) const {
        // The order is that of recording, not of ids, and repeats are kept: asking for A and B
        // after B, C, A, B gives B, A, B.
        std::vector<std::string> out;
        for (const auto& e : analytics.events)
            if (std::find(ids.begin(), ids.end(), e.EventId) != ids.end()) out.push_back(e.EventId);
        return out;
    }

    // Ends this start, so the next StartAds begins afresh.
    void Stop() {
        // The scope goes first, while the engine its replacement was made for still exists, and
        // the log capture goes before the engine whose log it listens to. Calling this twice does
        // no harm, as resetting an empty pointer does nothing.
        scope.reset();
        log.reset();
        engine.reset();
    }
    // Members of this class are destroyed before those of the base, so without this call the
    // engine would be torn down after the recorder was gone.
    ~AdStackFixture() override { Stop(); }

    // Declared before scope, which refers to it, so that it is destroyed after it. Stop does not
    // clear it: events from an earlier start stay recorded.
    RecordingAnalyticsManager analytics;
    std::unique_ptr<Kiln::Core::ScopedAnalyticsManager> scope;
};

// Records what the provider's events said, in order, as "Name" or "Name(arg)".
struct ProviderEventLog {
    std::vector<std::string> lines;
    // The handlers capture this object's address, so the log must neither move nor be destroyed
    // while the manager can still raise events. Attaching twice would record each event twice.
    void Attach(Kiln::Ads::IAdManager& ads) {
        ads.RewardedVideoAvailabilityChanged().Subscribe([this](bool on) {
            // The line name is shorter than the event name: filter for "RewardedAvailability", not
            // "RewardedVideoAvailabilityChanged".
            lines.push_back(std::string("RewardedAvailability(") + (on ? "true" : "false") + ")");
        });
        ads.RewardedVideoOpened().Subscribe([this] { lines.push_back("RewardedOpened"); });
        ads.RewardedVideoClosed().Subscribe([this](bool ok) {
            lines.push_back(std::string("RewardedClosed(") + (ok ? "true" : "false") + ")");
        });
        ads.RewardedVideoRewarded().Subscribe(
            [this](std::string p) { lines.push_back("RewardedRewarded(" + p + ")"); });
        ads.RewardedVideoClicked().Subscribe(
            [this](std::string p) { lines.push_back("RewardedClicked(" + p + ")"); });
        ads.InterstitialReady().Subscribe([this] { lines.push_back("InterstitialReady"); });
        ads.InterstitialLoadFailed().Subscribe([this] { lines.push_back("InterstitialLoadFailed"); });
        ads.InterstitialOpened().Subscribe([this] { lines.push_back("InterstitialOpened"); });
        ads.InterstitialClosed().Subscribe([this](bool ok) {
            lines.push_back(std::string("InterstitialClosed(") + (ok ? "true" : "false") + ")");
        });
        ads.InterstitialClicked().Subscribe([this] { lines.push_back("InterstitialClicked"); });
        ads.BannerLoaded().Subscribe([this] { lines.push_back("BannerLoaded"); });
        ads.BannerLoadFailed().Subscribe([this] { lines.push_back("BannerLoadFailed"); });
        ads.BannerClicked().Subscribe([this] { lines.push_back("BannerClicked"); });
        ads.BannerVisibilityChanged().Subscribe([this](bool on) {
            lines.push_back(std::string("BannerVisibility(") + (on ? "true" : "false") + ")");
        });
        ads.ImpressionSuccess().Subscribe(
            [this](Kiln::Ads::ImpressionData d) { lines.push_back("Impression(" + d.placement + ")"); });
    }
    // The recorded lines that start with one of the prefixes.
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            for (const auto& p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    // A line that fits two prefixes is taken once: "RewardedClosed(true)" appears
                    // a single time for the prefixes "Rewarded" and "RewardedClosed".
                    break;
                }
        return out;
    }
};

// A network that always fills, never fails and whose ads end when the test closes them.
inline constexpr const char* ReliableNetwork =
    R"({"fillRate": 1, "loadFailureRate": 0, "showFailureRate": 0, "midShowFailureRate": 0,
        "loadLatencyMinSeconds": 1, "loadLatencyMaxSeconds": 1, "initSeconds": 0.5, "autoViewer": false,
        "interstitialCloseAfterSeconds": 5, "rewardedCloseAfterSeconds": 5, "rewardedRewardAfterSeconds": 15,
        "revenueJitter": 0, "rewardedRevenue": 0.03, "interstitialRevenue": 0.01, "bannerRevenue": 0.001})";

} // namespace testing_support
