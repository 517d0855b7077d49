/*
 * Imitates an ad mediation service inside the process: requests to initialize, load or show queue
 * timers on a clock that Tick moves, and their answers go out as callbacks when those timers run.
 * A full-screen ad passes from a slot filled by Load, through Show, into the one current
 * presentation, which AdvancePresentation ages until it is closed or breaks off. Banners live in
 * their own map and reload on a timer. Callbacks may call straight back into the network, so state
 * is updated and arguments are copied before they run.
 */
#include "services/sdk/mediation/simulated_mediation_network.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace Kiln::Sdk {
namespace {

engine::Random& Draws() {
    return engine::Engine::Current().random();
}

// True with probability p; the ends are exact, so a rate of 0 or 1 never draws the other way.
bool Chance(float p) {
    // Neither end consumes a random number, so moving a rate to or from 0 or 1 shifts the later
    // draws of a seeded run.
    if (p <= 0.0f) return false;
    if (p >= 1.0f) return true;
    return Draws().value() < p;
}

int Index(SimulatedAdFormat format) {
    return static_cast<int>(format);
}

template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

} // namespace

const char* AdFormatLabel(SimulatedAdFormat format) {
    switch (format) {
    case SimulatedAdFormat::Interstitial:
        return "INTER";
    case SimulatedAdFormat::Rewarded:
        return "REWARDED";
    case SimulatedAdFormat::Banner:
        return "BANNER";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "INTER";
}

SimulatedMediationNetwork::SimulatedMediationNetwork(SimulatedNetworkSettings settings)
    : _settings(std::move(settings)) {}

SimulatedNetworkSettings SimulatedMediationNetwork::CurrentSettings() const {
    return _settingsSource ? _settingsSource() : _settings;
}

// The due time counts from the network's own clock, so a pause delays it: 2 seconds asked at clock
// 10 falls due at 12, however long the pause between. The rising order number separates timers due
// at the same moment.
void SimulatedMediationNetwork::After(double seconds, std::function<void()> work) {
    _timers.push_back({_now + std::max(0.0, seconds), _nextOrder++, std::move(work)});
}

void SimulatedMediationNetwork::Tick(double realSeconds) {
    // The clock stands still too, so after a pause timers still have their full remaining wait and
    // do not all fire at once.
    if (_paused) return;
    _now += realSeconds;
    // Timers run before the presentation ages, so an ad that a timer displays in this tick is also
    // credited with this tick's seconds.
    RunDueTimers();
    AdvancePresentation(realSeconds);
}

// Runs due timers from the earliest on, and equal times in the order they were queued. The list is
// unsorted, so each pass searches it again; that also keeps the search valid after work has added
// timers.
void SimulatedMediationNetwork::RunDueTimers() {
    // Work scheduled while running waits for the next tick, as a callback's follow-up would.
    const std::uint64_t limit = _nextOrder;
    for (;;) {
        auto due = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it)
            if (it->due <= _now && it->order < limit &&
                (due == _timers.end() || it->due < due->due ||
                 (it->due == due->due && it->order < due->order)))
                due = it;
        if (due == _timers.end()) return;
        // The work is moved out and its entry erased before the call, because the work may queue
        // timers, and growing the vector would invalidate the iterator.
        std::function<void()> work = std::move(due->work);
        _timers.erase(due);
        work();
    }
}

void SimulatedMediationNetwork::AdvancePresentation(double realSeconds) {
    if (!_presentation || !_presentation->displayed) return;
    Presentation& shown = *_presentation;
    shown.elapsedSeconds += realSeconds;
    // The break-off is tested before the reward: if one tick crosses both points, the show fails
    // and no reward is granted.
    if (shown.breakOffAtSeconds && shown.elapsedSeconds >= *shown.breakOffAtSeconds) {
        // The reset below destroys what the reference points to, so the callback's arguments are
        // copied first. Resetting before the call lets the callback show another ad.
        const SimulatedAdFormat format = shown.format;
        const std::string adUnit = shown.adUnit;
        const MediationAdInfo info = shown.info;
        _presentation.reset();
        Call(
            CallbacksOf(format).onDisplayFailed, adUnit,
            MediationErrorInfo{SimulatedNetworkSettings::DisplayFailedCode, "Ad display was interrupted", ""},
            info);
        return;
    }
    if (shown.format == SimulatedAdFormat::Rewarded && !shown.rewardGranted &&
        shown.elapsedSeconds >= shown.rewardAfterSeconds) {
        shown.rewardGranted = true;
        const std::string adUnit = shown.adUnit;
        const MediationAdInfo info = shown.info;
        Call(_rewardedCallbacks.onReceivedReward, adUnit, info);
        // The reward callback may have closed the ad.
        if (!_presentation) return;
    }
    // Read again because the callback may also have closed the ad and shown another. That one is
    // not displayed yet, so CanClose keeps it open.
    const Presentation& now = *_presentation;
    // With the default times the automatic viewer closes an interstitial at 5 seconds and a
    // rewarded ad at 15, since it waits for the reward although closing is allowed from 5.
    if (!_playerWatches && CurrentSettings().autoViewer && now.CanClose() &&
        (now.format != SimulatedAdFormat::Rewarded || now.rewardGranted))
        CloseAd();
}

// The callback is never run from inside this call: even when initialization is already done, it
// waits for a tick.
void SimulatedMediationNetwork::InitializeSdk(std::function<void()> onInitialized) {
    if (_initialized) {
        After(0.0, std::move(onInitialized));
        return;
    }
    _initializing = true;
    After(CurrentSettings().initSeconds, [this, done = std::move(onInitialized)] {
        _initializing = false;
        _initialized = true;
        Call(done);
    });
}

void SimulatedMediationNetwork::SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) {
    _interstitialCallbacks = std::move(callbacks);
}
void SimulatedMediationNetwork::SetRewardedCallbacks(FullscreenAdCallbacks callbacks) {
    _rewardedCallbacks = std::move(callbacks);
}

// Every format but Rewarded gets the interstitial set, so banner events must go through the banner
// callbacks instead. Timers call this when they run and therefore use the callbacks set at that
// time, not those set when the request was made.
FullscreenAdCallbacks& SimulatedMediationNetwork::CallbacksOf(SimulatedAdFormat format) {
    return format == SimulatedAdFormat::Rewarded ? _rewardedCallbacks : _interstitialCallbacks;
}

std::optional<MediationErrorInfo>
SimulatedMediationNetwork::DrawLoadOutcome(const SimulatedNetworkSettings& settings) {
    if (Chance(settings.loadFailureRate) && !settings.loadErrors.empty()) {
        float total = 0.0f;
        for (const auto& e : settings.loadErrors)
            total += e.weight;
        float pick = Draws().Range(0.0f, total);
        // Weights 1, 1 and 2 total 4; a pick of 2.5 passes the first two, leaving 0.5, which is
        // below 2 and takes the third. The last error is preset in case rounding carries the pick
        // past every weight.
        const SimulatedLoadError* chosen = &settings.loadErrors.back();
        for (const auto& e : settings.loadErrors) {
            if (pick < e.weight) {
                chosen = &e;
                break;
            }
            pick -= e.weight;
        }
        return MediationErrorInfo{chosen->code, chosen->message,
                                  "Simulated network: " + chosen->message + " (" +
                                      std::to_string(chosen->code) + ")"};
    }
    if (!Chance(settings.fillRate))
        return MediationErrorInfo{SimulatedNetworkSettings::NoFillCode, "No fill",
                                  "Simulated network: no advertisement to fill this request"};
    return std::nullopt;
}

MediationAdInfo SimulatedMediationNetwork::DrawAd(SimulatedAdFormat format, const std::string& adUnit,
                                                  const SimulatedNetworkSettings& settings) {
    MediationAdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = AdFormatLabel(format);
    info.networkName = settings.networks.empty() ? std::string("AppLovin")
                                                 : settings.networks[static_cast<std::size_t>(Draws().Range(
                                                       0, static_cast<int>(settings.networks.size())))];
    const double base = format == SimulatedAdFormat::Interstitial ? settings.interstitialRevenue
                        : format == SimulatedAdFormat::Rewarded   ? settings.rewardedRevenue
                                                                  : settings.bannerRevenue;
    // With a base of 0.012 and a jitter of 0.25 the revenue lies between 0.009 and 0.015. A jitter
    // of 0 makes no draw.
    const float jitter =
        settings.revenueJitter > 0.0f ? Draws().Range(-settings.revenueJitter, settings.revenueJitter) : 0.0f;
    info.revenue = std::max(0.0, base * (1.0 + jitter));
    return info;
}

// For full-screen formats only, as the slots have no entry for banners. A ready ad also blocks a
// new load until Show has used it.
void SimulatedMediationNetwork::Load(SimulatedAdFormat format, const std::string& adUnit) {
    Slot& slot = _slots[Index(format)][adUnit];
    if (slot.loading || slot.ready) return; // one load per ad unit at a time, as the service does
    slot.loading = true;
    ++_stats.loadsStarted;
    const SimulatedNetworkSettings settings = CurrentSettings();
    const double latency = Draws().Range(settings.loadLatencyMinSeconds, settings.loadLatencyMaxSeconds);
    // The settings are captured by value, so a load is decided by those in force when it was
    // requested, even if the source changes during the wait.
    After(latency, [this, format, adUnit, settings] {
        Slot& done = _slots[Index(format)][adUnit];
        // Cleared before the callbacks so that a failure handler can call Load again at once;
        // otherwise that retry would be ignored.
        done.loading = false;
        if (auto error = DrawLoadOutcome(settings)) {
            ++_stats.loadsFailed;
            Call(CallbacksOf(format).onLoadFailed, adUnit, *error);
            return;
        }
        done.ready = true;
        done.ad = DrawAd(format, adUnit, settings);
        const MediationAdInfo info = done.ad;
        Call(CallbacksOf(format).onLoaded, adUnit, info);
    });
}

bool SimulatedMediationNetwork::IsReady(SimulatedAdFormat format, const std::string& adUnit) const {
    const auto& slots = _slots[Index(format)];
    auto it = slots.find(adUnit);
    // A load may finish before initialization does; its ad stays in the slot and counts as ready
    // once the network is up.
    return _initialized && it != slots.end() && it->second.ready;
}

bool SimulatedMediationNetwork::IsLoading(SimulatedAdFormat format, const std::string& adUnit) const {
    // Banners keep their loading flag in their own map. The slot array has two entries, so the
    // banner index 2 must not reach it.
    if (format == SimulatedAdFormat::Banner) {
        auto it = _banners.find(adUnit);
        return it != _banners.end() && it->second.loading;
    }
    const auto& slots = _slots[Index(format)];
    auto it = slots.find(adUnit);
    return it != slots.end() && it->second.loading;
}

// Reports a refused show from a timer, so the caller of Show has returned before the failure
// callback arrives.
void SimulatedMediationNetwork::FailDisplay(SimulatedAdFormat format, const std::string& adUnit,
                                            MediationErrorInfo error, MediationAdInfo info) {
    After(0.0, [this, format, adUnit, error = std::move(error), info = std::move(info)] {
        Call(CallbacksOf(format).onDisplayFailed, adUnit, error, info);
    });
}

void SimulatedMediationNetwork::Show(SimulatedAdFormat format, const std::string& adUnit,
                                     const std::optional<std::string>& placement) {
    MediationAdInfo request;
    request.adUnitIdentifier = adUnit;
    request.adFormat = AdFormatLabel(format);
    request.placement = placement.value_or("");
    // The presentation is occupied from the moment Show accepts an ad, not from its display, so a
    // second Show before the next tick is refused. Its own loaded ad stays ready.
    if (_presentation) {
        FailDisplay(format, adUnit,
                    {SimulatedNetworkSettings::DisplayFailedCode, "Another ad is showing", ""}, request);
        return;
    }
    Slot& slot = _slots[Index(format)][adUnit];
    if (!IsReady(format, adUnit)) {
        FailDisplay(format, adUnit, {SimulatedNetworkSettings::NotReadyCode, "Ad not ready", ""}, request);
        return;
    }
    // The ad is used up here. If it then fails to display it is not given back, and the unit needs
    // a new load.
    slot.ready = false;
    const SimulatedNetworkSettings settings = CurrentSettings();
    Presentation shown;
    shown.format = format;
    shown.adUnit = adUnit;
    shown.info = slot.ad;
    shown.info.placement = request.placement;
    shown.closeAfterSeconds = format == SimulatedAdFormat::Rewarded ? settings.rewardedCloseAfterSeconds
                                                                    : settings.interstitialCloseAfterSeconds;
    shown.rewardAfterSeconds = settings.rewardedRewardAfterSeconds;
    _presentation = shown;
    After(0.0, [this, settings] {
        if (!_presentation || _presentation->displayed) return;
        Presentation& now = *_presentation;
        const SimulatedAdFormat shownFormat = now.format;
        const std::string shownUnit = now.adUnit;
        const MediationAdInfo info = now.info;
        if (Chance(settings.showFailureRate)) {
            // Emptied before the callback so that the failure handler can show another ad. No
            // impression is counted on this path.
            _presentation.reset();
            Call(CallbacksOf(shownFormat).onDisplayFailed, shownUnit,
                 MediationErrorInfo{SimulatedNetworkSettings::DisplayFailedCode, "Ad failed to display", ""},
                 info);
            return;
        }
        now.displayed = true;
        if (Chance(settings.midShowFailureRate)) {
            // The break-off point is drawn up to the end of a normal show: 15 seconds for a
            // default rewarded ad, often before its reward, and 5 for an interstitial. The floor
            // of 0.1 keeps a range to draw from when the interstitial's close time is 0.
            const double end = shownFormat == SimulatedAdFormat::Rewarded
                                   ? std::max(now.rewardAfterSeconds, now.closeAfterSeconds)
                                   : std::max(0.1, now.closeAfterSeconds);
            now.breakOffAtSeconds = Draws().Range(0.0f, static_cast<float>(end));
        }
        Call(CallbacksOf(shownFormat).onDisplayed, shownUnit, info);
        PayImpression(shownFormat, info);
        Call(CallbacksOf(shownFormat).onRevenuePaid, shownUnit, info);
    });
}

// Runs before the revenue callback, so a handler that reads the statistics finds this impression
// already included.
void SimulatedMediationNetwork::PayImpression(SimulatedAdFormat format, const MediationAdInfo& info) {
    ++_stats.impressions[Index(format)];
    _stats.revenue += info.revenue;
}

bool SimulatedMediationNetwork::CloseAd() {
    if (!_presentation || !_presentation->CanClose()) return false;
    // Copied and cleared before the callback, so the hidden handler can show the next ad
    // immediately. A rewarded ad closed before its reward sends this callback alone.
    const Presentation shown = *_presentation;
    _presentation.reset();
    Call(CallbacksOf(shown.format).onHidden, shown.adUnit, shown.info);
    return true;
}

// A click leaves the ad open, and repeated clicks all count.
bool SimulatedMediationNetwork::ClickAd() {
    if (!_presentation || !_presentation->displayed) return false;
    ++_stats.clicks;
    const Presentation shown = *_presentation;
    Call(CallbacksOf(shown.format).onClicked, shown.adUnit, shown.info);
    return true;
}

// Banners.

const SimulatedMediationNetwork::Banner*
SimulatedMediationNetwork::FindBanner(const std::string& adUnit) const {
    auto it = _banners.find(adUnit);
    return it == _banners.end() ? nullptr : &it->second;
}

// First means lowest ad unit in the map's order, not the earliest shown. The pointer holds until
// that banner is destroyed, and the output name is untouched when null is returned.
const SimulatedMediationNetwork::Banner* SimulatedMediationNetwork::VisibleBanner(std::string* adUnit) const {
    for (const auto& [unit, banner] : _banners)
        if (banner.visible && banner.loaded) {
            if (adUnit) *adUnit = unit;
            return &banner;
        }
    return nullptr;
}

bool SimulatedMediationNetwork::ClickBanner(const std::string& adUnit) {
    const Banner* banner = FindBanner(adUnit);
    if (!banner || !banner->visible || !banner->loaded) return false;
    ++_stats.clicks;
    const MediationAdInfo info = banner->info;
    Call(_bannerCallbacks.onClicked, adUnit, info);
    return true;
}

void SimulatedMediationNetwork::CreateBanner(const std::string& adUnit, BannerPosition position) {
    // A second create for a living banner is ignored, its position included; the banner must be
    // destroyed first to be made anew.
    if (_banners.count(adUnit)) return;
    Banner& banner = _banners[adUnit];
    banner.position = position;
    ++_bannerGeneration[adUnit];
    LoadBanner(adUnit);
}

void SimulatedMediationNetwork::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                                        const std::string& value) {
    // Without a created banner the value is dropped, not kept for a later create.
    if (auto it = _banners.find(adUnit); it != _banners.end()) it->second.extraParameters[key] = value;
}

void SimulatedMediationNetwork::SetBannerBackgroundColor(const std::string& adUnit, glm::vec4 color) {
    if (auto it = _banners.find(adUnit); it != _banners.end()) it->second.backgroundColor = color;
}

void SimulatedMediationNetwork::StopBannerAutoRefresh(const std::string& adUnit) {
    if (auto it = _banners.find(adUnit); it != _banners.end()) it->second.autoRefresh = false;
}

void SimulatedMediationNetwork::LoadBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || it->second.loading) return;
    it->second.loading = true;
    ++_stats.loadsStarted;
    const SimulatedNetworkSettings settings = CurrentSettings();
    const double latency = Draws().Range(settings.loadLatencyMinSeconds, settings.loadLatencyMaxSeconds);
    // Marks which life of the banner the load belongs to. Create gives 1, destroy 2 and a new
    // create 3, so a timer still carrying 1 does nothing to the new banner.
    const std::uint64_t generation = _bannerGeneration[adUnit];
    After(latency, [this, adUnit, generation] { LoadBannerNow(adUnit, generation); });
}

void SimulatedMediationNetwork::LoadBannerNow(const std::string& adUnit, std::uint64_t generation) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || _bannerGeneration[adUnit] != generation) return;
    Banner& banner = it->second;
    banner.loading = false;
    const SimulatedNetworkSettings settings = CurrentSettings();
    // A failed reload leaves the previous fill in place, so a banner already loaded stays visible
    // and clickable.
    if (auto error = DrawLoadOutcome(settings)) {
        ++_stats.loadsFailed;
        Call(_bannerCallbacks.onLoadFailed, adUnit, *error);
    } else {
        banner.loaded = true;
        banner.info = DrawAd(SimulatedAdFormat::Banner, adUnit, settings);
        banner.paidForCurrentFill = false;
        const MediationAdInfo info = banner.info;
        Call(_bannerCallbacks.onLoaded, adUnit, info);
        PayBannerIfShown(adUnit);
    }
    // Looked up again because the callbacks may have destroyed or recreated the banner. A failed
    // load also schedules the next refresh, and a handler that stops refreshing takes effect here.
    auto still = _banners.find(adUnit);
    if (still != _banners.end() && still->second.autoRefresh && _bannerGeneration[adUnit] == generation)
        After(settings.bannerRefreshSeconds, [this, adUnit, generation] {
            if (_bannerGeneration[adUnit] == generation) LoadBanner(adUnit);
        });
}

void SimulatedMediationNetwork::ShowBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end()) return;
    // Allowed before the load is finished; the fill is then paid when it arrives. Hiding and
    // showing the same fill again does not pay twice.
    it->second.visible = true;
    PayBannerIfShown(adUnit);
}

// A banner's fill earns once, when it is first on screen.
void SimulatedMediationNetwork::PayBannerIfShown(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end()) return;
    Banner& banner = it->second;
    if (!banner.visible || !banner.loaded || banner.paidForCurrentFill) return;
    banner.paidForCurrentFill = true;
    const MediationAdInfo info = banner.info;
    PayImpression(SimulatedAdFormat::Banner, info);
    Call(_bannerCallbacks.onRevenuePaid, adUnit, info);
}

void SimulatedMediationNetwork::HideBanner(const std::string& adUnit) {
    // A hidden banner keeps refreshing, but fills that arrive while it is hidden earn nothing
    // unless it is shown before the next one replaces them.
    if (auto it = _banners.find(adUnit); it != _banners.end()) it->second.visible = false;
}

void SimulatedMediationNetwork::DestroyBanner(const std::string& adUnit) {
    _banners.erase(adUnit);
    // The counter outlives the banner. Erasing it would restart the count, and an old timer could
    // then match a new banner.
    ++_bannerGeneration[adUnit];
}

} // namespace Kiln::Sdk
