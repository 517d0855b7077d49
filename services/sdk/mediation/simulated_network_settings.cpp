/*
 * Builds the simulated network's settings from two sources with different strictness. Load reads
 * the authored section through FromJson, where one bad value raises an error and the whole section
 * gives way to the defaults. WithRemoteOverrides works on a copy and judges remote values one by
 * one, so a bad one is skipped and the others still apply. Both keep the minimum load latency at
 * or below the maximum, which the latency draw relies on.
 */
#include "services/sdk/mediation/simulated_network_settings.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/resources/resources.h"
#include "services/core/kiln_core.h"

namespace Kiln::Sdk {
namespace {

constexpr const char* AssetPath = "KilnConfigs/AdConfiguration";
constexpr const char* SectionName = "_simulatedNetwork";

// The local value starts as the current setting, so a missing key passes through unchanged. The
// setting is written only after the range check, so a rejected value never reaches it.
void ReadRate(const engine::json::Json& in, const char* key, float& out, const std::string& where) {
    float value = out;
    engine::json::Read(in, key, value, where);
    if (value < 0.0f || value > 1.0f)
        engine::json::ThrowOutOfRange(engine::json::Field(where, key), "number from 0 to 1", in.at(key));
    out = value;
}

template <class Number>
void ReadNonNegative(const engine::json::Json& in, const char* key, Number& out, const std::string& where) {
    Number value = out;
    engine::json::Read(in, key, value, where);
    // There is no upper limit here, unlike for rates and revenues.
    if (value < 0.0f)
        engine::json::ThrowOutOfRange(engine::json::Field(where, key), "number of at least 0", in.at(key));
    out = value;
}

// Revenue per impression in US dollars. Real impressions pay cents; the bound keeps a revenue times its
// jitter finite, so analytics never gets an infinite amount.
constexpr float MaxRevenue = 1000.0f;

void ReadRevenue(const engine::json::Json& in, const char* key, double& out, const std::string& where) {
    double value = out;
    engine::json::Read(in, key, value, where);
    // Written as a negated range test so that a value that is not a number, for which every
    // comparison is false, is rejected too.
    if (!(value >= 0.0 && value <= MaxRevenue))
        engine::json::ThrowOutOfRange(engine::json::Field(where, key), "number from 0 to 1000", in.at(key));
    out = value;
}

// Adds JSON reading to the plain error struct. Members left out of a record keep the struct's
// defaults, such as a weight of 1.
struct LoadErrorRecord {
    SimulatedLoadError error;
    void FromJson(const engine::json::Json& in, const std::string& where) {
        engine::json::Read(in, "code", error.code, where);
        engine::json::Read(in, "message", error.message, where);
        ReadNonNegative(in, "weight", error.weight, where);
    }
};

} // namespace

// Fields are written as they are read, so an exception midway leaves the earlier ones changed.
// Callers that need all or nothing should read into a spare object, as Load does.
void SimulatedNetworkSettings::FromJson(const engine::json::Json& in, const std::string& where) {
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    ReadNonNegative(in, "initSeconds", initSeconds, where);
    ReadRate(in, "fillRate", fillRate, where);
    ReadRate(in, "loadFailureRate", loadFailureRate, where);
    ReadNonNegative(in, "loadLatencyMinSeconds", loadLatencyMinSeconds, where);
    ReadNonNegative(in, "loadLatencyMaxSeconds", loadLatencyMaxSeconds, where);
    // Checked after both are read, since one may be authored alone: a minimum of 3 with the
    // default maximum of 2 is an error. The reported value comes from the field, because the
    // maximum's key may be absent.
    if (loadLatencyMaxSeconds < loadLatencyMinSeconds)
        engine::json::ThrowOutOfRange(engine::json::Field(where, "loadLatencyMaxSeconds"),
                                      "number of at least loadLatencyMinSeconds",
                                      engine::json::Json(loadLatencyMaxSeconds));
    ReadRate(in, "showFailureRate", showFailureRate, where);
    ReadRate(in, "midShowFailureRate", midShowFailureRate, where);
    ReadNonNegative(in, "interstitialCloseAfterSeconds", interstitialCloseAfterSeconds, where);
    ReadNonNegative(in, "rewardedCloseAfterSeconds", rewardedCloseAfterSeconds, where);
    ReadNonNegative(in, "rewardedRewardAfterSeconds", rewardedRewardAfterSeconds, where);
    ReadNonNegative(in, "bannerRefreshSeconds", bannerRefreshSeconds, where);
    ReadRevenue(in, "interstitialRevenue", interstitialRevenue, where);
    ReadRevenue(in, "rewardedRevenue", rewardedRevenue, where);
    ReadRevenue(in, "bannerRevenue", bannerRevenue, where);
    ReadRate(in, "revenueJitter", revenueJitter, where);
    engine::json::Read(in, "autoViewer", autoViewer, where);
    engine::json::Read(in, "networks", networks, where);
    if (networks.empty())
        engine::json::ThrowOutOfRange(engine::json::Field(where, "networks"), "at least one network name",
                                      in.at("networks"));
    std::vector<LoadErrorRecord> errors;
    engine::json::Read(in, "loadErrors", errors, where);
    // Tells a missing list from an empty one: missing keeps the three default errors, while an
    // empty list removes them, and loads can then fail only for want of an ad.
    if (in.contains("loadErrors")) {
        loadErrors.clear();
        for (auto& record : errors)
            loadErrors.push_back(record.error);
    }
}

SimulatedNetworkSettings SimulatedNetworkSettings::WithRemoteOverrides() const {
    SimulatedNetworkSettings out = *this;
    auto& remote = Core::KilnCore::RemoteConfigManager();
    // Serves both float and double settings: the remote value is read as a float and converted to
    // the setting's own type. A key the remote configuration lacks changes nothing.
    auto apply = [&](const char* key, auto& value, float max) {
        if (!remote.HasKey(key)) return;
        const float read = remote.GetFloat(key, static_cast<float>(value));
        if (read < 0.0f || read > max) {
            engine::Engine::Current().log().Warning("[AppLovin] Remote value {0} = {1} is out of range; "
                                                    "keeping {2}.",
                                                    key, read, value);
            return;
        }
        value = static_cast<std::remove_reference_t<decltype(value)>>(read);
    };
    // Not truly without limit: an infinite value still exceeds it and is rejected.
    constexpr float unbounded = 1e9f;
    apply(SimulatedNetworkKeys::FillRate, out.fillRate, 1.0f);
    apply(SimulatedNetworkKeys::LoadFailureRate, out.loadFailureRate, 1.0f);
    apply(SimulatedNetworkKeys::LoadLatencyMinSeconds, out.loadLatencyMinSeconds, unbounded);
    apply(SimulatedNetworkKeys::LoadLatencyMaxSeconds, out.loadLatencyMaxSeconds, unbounded);
    apply(SimulatedNetworkKeys::ShowFailureRate, out.showFailureRate, 1.0f);
    apply(SimulatedNetworkKeys::MidShowFailureRate, out.midShowFailureRate, 1.0f);
    apply(SimulatedNetworkKeys::InterstitialRevenue, out.interstitialRevenue, MaxRevenue);
    apply(SimulatedNetworkKeys::RewardedRevenue, out.rewardedRevenue, MaxRevenue);
    apply(SimulatedNetworkKeys::BannerRevenue, out.bannerRevenue, MaxRevenue);
    // Each value can be in range while the pair is reversed. A remote minimum of 3 against a
    // maximum of 2 becomes 2 to 3 instead of an error.
    if (out.loadLatencyMaxSeconds < out.loadLatencyMinSeconds)
        std::swap(out.loadLatencyMinSeconds, out.loadLatencyMaxSeconds);
    return out;
}

SimulatedNetworkSettings SimulatedNetworkSettings::Load() {
    auto& engine = engine::Engine::Current();
    SimulatedNetworkSettings settings;
    std::optional<engine::json::Json> asset = engine.resources().LoadJson(AssetPath);
    // A missing asset or section gives the defaults without logging anything here.
    if (!asset || !asset->is_object() || !asset->contains(SectionName)) return settings;
    try {
        // Read into a separate object so that an error halfway, say in the revenue jitter after
        // the fill rate was taken, cannot leave a mix: the catch below returns the untouched
        // defaults.
        SimulatedNetworkSettings read;
        read.FromJson(asset->at(SectionName), engine::json::Field(AssetPath, SectionName));
        return read;
    } catch (const engine::json::JsonError& error) {
        engine.log().Error("[AppLovin] {0}; the simulated network keeps its default settings.", error.what());
        return settings;
    }
}

} // namespace Kiln::Sdk
