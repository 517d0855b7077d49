// The advertising configuration (KilnConfigs/AdConfiguration), read by its own loaders: a refusal is
// logged naming the file; what loads holds the authored ad units, settings in their ranges, and a
// simulated network on those settings finishes a load within its latency with an authored outcome and an
// impression that pays a finite revenue.
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_support.h"
#include "services/ads/ad_config.h"
#include "services/sdk/mediation/simulated_mediation_network.h"
#include "services/sdk/mediation/simulated_network_settings.h"

namespace fuzz {

namespace {

using engine::json::Json;
using Kiln::Sdk::SimulatedNetworkSettings;

// Compares each getter with the JSON parsed apart from the loader, so a key that is dropped or
// mixed up with another shows.
void RequireAdUnits(const Kiln::Ads::AdConfig& config, const Json& asset, std::string_view input) {
    const std::pair<const char*, const std::string&> units[] = {
        {"_appLovinIntAdUnitAndroid", config.AppLovinIntAdUnitAndroid()},
        {"_appLovinRewardedAdUnitAndroid", config.AppLovinRewardedAdUnitAndroid()},
        {"_appLovinBannerAdUnitAndroid", config.AppLovinBannerAdUnitAndroid()},
        {"_appLovinIntAdUnitIOS", config.AppLovinIntAdUnitIOS()},
        {"_appLovinRewardedAdUnitIOS", config.AppLovinRewardedAdUnitIOS()},
        {"_appLovinBannerAdUnitIOS", config.AppLovinBannerAdUnitIOS()},
        {"_ironSourceAppKeyIOS", config.IronSourceAppKeyIOS()},
        {"_gADApplicationIdentifierAndroid", config.GADApplicationIdentifierAndroid()},
    };
    for (const auto& [key, value] : units) {
        const auto it = asset.find(key);
        // A missing or null key has to read as an empty string. For a value of another type get
        // would throw, so this relies on the loader having refused such a file.
        Require(value == (it == asset.end() || it->is_null() ? std::string() : it->get<std::string>()),
                "an ad unit reads as authored", input);
    }
    // The key may be absent or empty; a file that loads with text in it fails here.
    const auto key = asset.find("_appLovinSdkKey");
    Require(key == asset.end() || key->get<std::string>().empty(), "no mediation key is taken from content",
            input);
}

// Has to pass before RequireLoadEnds, which ticks a network by these durations and uses the
// revenue and jitter as bounds.
void RequireInRange(const SimulatedNetworkSettings& s, std::string_view input) {
    // NaN fails both comparisons, so rates need no separate test for being finite.
    for (float rate :
         {s.fillRate, s.loadFailureRate, s.showFailureRate, s.midShowFailureRate, s.revenueJitter})
        Require(rate >= 0.0f && rate <= 1.0f, "rates lie from 0 to 1", input);
    // Infinity would pass the comparison with zero, hence isfinite.
    for (double seconds : {s.initSeconds, s.loadLatencyMinSeconds, s.interstitialCloseAfterSeconds,
                           s.rewardedCloseAfterSeconds, s.rewardedRewardAfterSeconds, s.bannerRefreshSeconds})
        Require(seconds >= 0.0 && std::isfinite(seconds), "durations are finite and not negative", input);
    Require(s.loadLatencyMaxSeconds >= s.loadLatencyMinSeconds, "the latest load comes after the earliest",
            input);
    // Tests the product, not just the revenue: 1.7e308 is finite, but with a jitter of 0.5 it
    // overflows to infinity. An ordinary 0.02 with that jitter pays at most 0.03.
    for (double revenue : {s.interstitialRevenue, s.rewardedRevenue, s.bannerRevenue})
        Require(revenue >= 0.0 && std::isfinite(revenue * (1.0 + s.revenueJitter)),
                "the most an impression can pay is a finite revenue", input);
    Require(!s.networks.empty(), "some network fills", input);
    for (const Kiln::Sdk::SimulatedLoadError& error : s.loadErrors)
        Require(error.weight >= 0.0f, "load errors weigh nothing negative", input);
}

// One interstitial load on a network with these settings, ticked past its latest latency.
void RequireLoadEnds(const SimulatedNetworkSettings& settings, std::string_view input) {
    Kiln::Sdk::SimulatedMediationNetwork network(settings);
    // Counted by both callbacks, so a final 1 means that exactly one of them ran, and ran once.
    int outcomes = 0;
    Kiln::Sdk::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [&](const std::string&, const Kiln::Sdk::MediationAdInfo& ad) {
        ++outcomes;
        Require(std::find(settings.networks.begin(), settings.networks.end(), ad.networkName) !=
                    settings.networks.end(),
                "an ad comes from an authored network", input);
        // The 1e-9 leaves room for rounding when the jitter reaches its upper end.
        Require(std::isfinite(ad.revenue) && ad.revenue >= 0.0 &&
                    ad.revenue <= settings.interstitialRevenue * (1.0 + settings.revenueJitter) + 1e-9,
                "an impression pays a finite revenue within its jitter", input);
    };
    callbacks.onLoadFailed = [&](const std::string&, const Kiln::Sdk::MediationErrorInfo& error) {
        ++outcomes;
        const bool authored = std::any_of(settings.loadErrors.begin(), settings.loadErrors.end(),
                                          [&](const auto& e) { return e.code == error.code; });
        // No fill has a code of its own that needs no entry in loadErrors, so it is accepted
        // beside the authored ones.
        Require(authored || error.code == SimulatedNetworkSettings::NoFillCode,
                "a load fails with an authored error or no fill", input);
    };
    network.SetInterstitialCallbacks(std::move(callbacks));
    bool initialized = false;
    // The order matters: callbacks are set first, then the start-up time is ticked away, and only
    // then is a load asked for. Time passes through Tick alone, so long durations cost no waiting.
    network.InitializeSdk([&] { initialized = true; });
    network.Tick(settings.initSeconds);
    Require(initialized, "the network is up after its start-up time", input);
    network.LoadInterstitial("fuzz-unit");
    // One tick of exactly the longest latency must be enough to end the load, whichever latency
    // was drawn.
    network.Tick(settings.loadLatencyMaxSeconds);
    Require(outcomes == 1 && !network.IsLoading(Kiln::Sdk::SimulatedAdFormat::Interstitial, "fuzz-unit"),
            "a load ends once, by its latest latency", input);
}

} // namespace

int CheckAdConfig(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    const std::string_view input = Text(data, size);
    // Stands in for the asset while both loaders run, so it has to be set up before them; the
    // capture below also comes first, to catch what they log.
    const AssetOverride asset(Kiln::Ads::AdConfig::AssetPath, input);
    engine::LogCapture log(engine.log());
    std::optional<Kiln::Ads::AdConfig> config;
    SimulatedNetworkSettings settings;
    try {
        config = Kiln::Ads::AdConfig::Load();
        settings = SimulatedNetworkSettings::Load();
    } catch (const std::exception& error) {
        Require(false, std::string("loading lets no exception out: ") + error.what(), input);
    }
    // A refused file ends the check here, once the log is seen to name it; the settings are not
    // looked at.
    if (!config) {
        Require(LoggedError(log, Kiln::Ads::AdConfig::AssetPath), "a refused configuration names the file",
                input);
        return 0;
    }
    // Parsed outside a try block, because a text the loader accepted has to parse here as well.
    const Json parsed = engine::json::ParseFile(input, "fuzz");
    RequireAdUnits(*config, parsed, input);
    const auto section = parsed.find("_simulatedNetwork");
    if (section != parsed.end()) {
        // Load lets no exception out, so its result does not tell whether the section was refused.
        // Reading the section again into a throwaway object does, and a refusal must then be in
        // the log.
        try {
            SimulatedNetworkSettings read;
            read.FromJson(*section, "fuzz");
        } catch (const engine::json::JsonError&) {
            Require(LoggedError(log, "KilnConfigs/AdConfiguration: _simulatedNetwork"),
                    "refused network settings name the file and the section", input);
        }
    }
    // Runs after a refused section too: whatever settings Load handed back must be in range and
    // able to finish a load.
    RequireInRange(settings, input);
    RequireLoadEnds(settings, input);
    return 0;
}

} // namespace fuzz
