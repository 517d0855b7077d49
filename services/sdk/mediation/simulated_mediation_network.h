#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/sdk/mediation/mediation_sdk.h"
#include "services/sdk/mediation/simulated_network_settings.h"

namespace Kiln::Sdk {

enum class SimulatedAdFormat { Interstitial, Rewarded, Banner };

// The mediation service on a machine without one: it fills, fails and pays as its settings say, every
// draw through the engine's seeded random source and every wait on the real time it is ticked with, so a
// seeded headless run replays exactly. Callbacks come from Tick, on the main thread.
// One full-screen advertisement is on screen at a time; it ends when the viewer closes it (the overlay's
// close button, or the automatic viewer of headless runs) or when it breaks off.
class SimulatedMediationNetwork final : public IMediationSdk {
public:
    struct Presentation {
        SimulatedAdFormat format = SimulatedAdFormat::Interstitial;
        std::string adUnit;
        MediationAdInfo info;
        bool displayed = false;      // false until the display callback went out
        double elapsedSeconds = 0.0; // real seconds on screen, paused time excluded
        double closeAfterSeconds = 0.0;
        double rewardAfterSeconds = 0.0; // rewarded only
        bool rewardGranted = false;
        std::optional<double> breakOffAtSeconds; // the show fails at this point
        bool CanClose() const { return displayed && elapsedSeconds >= closeAfterSeconds; }
    };
    struct Banner {
        bool visible = false;
        bool autoRefresh = true;
        bool loading = false;
        bool loaded = false;
        bool paidForCurrentFill = false;
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 backgroundColor{0.0f};
        std::map<std::string, std::string> extraParameters;
        MediationAdInfo info;
    };
    struct Stats {
        int loadsStarted = 0;
        int loadsFailed = 0; // errors and no fill
        int impressions[3] = {0, 0, 0};
        double revenue = 0.0; // US dollars
        int clicks = 0;
    };

    explicit SimulatedMediationNetwork(SimulatedNetworkSettings settings);

    // Where each load reads its settings; by default the ones given at construction.
    void SetSettingsSource(std::function<SimulatedNetworkSettings()> source) {
        _settingsSource = std::move(source);
    }
    SimulatedNetworkSettings CurrentSettings() const;

    // Advances the network by real seconds and runs what became due. Nothing moves while paused (the
    // application is in the background).
    void Tick(double realSeconds);
    void SetPaused(bool paused) { _paused = paused; }
    // While a player watches on screen, ads end only through CloseAd, whatever the settings' viewer says.
    void SetPlayerWatches(bool watches) { _playerWatches = watches; }
    bool paused() const { return _paused; }

    const Presentation* presentation() const { return _presentation ? &*_presentation : nullptr; }
    // The viewer's close: false (and nothing done) before the close button is allowed.
    bool CloseAd();
    bool ClickAd();
    const Banner* FindBanner(const std::string& adUnit) const;
    // The first visible, loaded banner, or null.
    const Banner* VisibleBanner(std::string* adUnit = nullptr) const;
    bool ClickBanner(const std::string& adUnit);

    bool initialized() const { return _initialized; }
    bool hasUserConsent() const { return _hasUserConsent; }
    const std::string& sdkKey() const { return _sdkKey; }
    const Stats& stats() const { return _stats; }
    std::size_t pendingTimers() const { return _timers.size(); }
    bool IsLoading(SimulatedAdFormat format, const std::string& adUnit) const;

    // IMediationSdk
    void SetSdkKey(const std::string& key) override { _sdkKey = key; }
    void InitializeSdk(std::function<void()> onInitialized) override;
    void SetHasUserConsent(bool consented) override { _hasUserConsent = consented; }
    void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks) override;
    void SetRewardedCallbacks(FullscreenAdCallbacks callbacks) override;
    void SetBannerCallbacks(BannerCallbacks callbacks) override { _bannerCallbacks = std::move(callbacks); }
    void LoadInterstitial(const std::string& adUnit) override {
        Load(SimulatedAdFormat::Interstitial, adUnit);
    }
    bool IsInterstitialReady(const std::string& adUnit) const override {
        return IsReady(SimulatedAdFormat::Interstitial, adUnit);
    }
    void ShowInterstitial(const std::string& adUnit, const std::optional<std::string>& placement) override {
        Show(SimulatedAdFormat::Interstitial, adUnit, placement);
    }
    void LoadRewardedAd(const std::string& adUnit) override { Load(SimulatedAdFormat::Rewarded, adUnit); }
    bool IsRewardedAdReady(const std::string& adUnit) const override {
        return IsReady(SimulatedAdFormat::Rewarded, adUnit);
    }
    void ShowRewardedAd(const std::string& adUnit, const std::optional<std::string>& placement) override {
        Show(SimulatedAdFormat::Rewarded, adUnit, placement);
    }
    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnit, glm::vec4 color) override;
    void StopBannerAutoRefresh(const std::string& adUnit) override;
    void LoadBanner(const std::string& adUnit) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
        MediationAdInfo ad;
    };
    struct Timer {
        double due = 0.0;
        std::uint64_t order = 0;
        std::function<void()> work;
    };

    void After(double seconds, std::function<void()> work);
    void RunDueTimers();
    void AdvancePresentation(double realSeconds);
    void Load(SimulatedAdFormat format, const std::string& adUnit);
    bool IsReady(SimulatedAdFormat format, const std::string& adUnit) const;
    void Show(SimulatedAdFormat format, const std::string& adUnit,
              const std::optional<std::string>& placement);
    void FailDisplay(SimulatedAdFormat format, const std::string& adUnit, MediationErrorInfo error,
                     MediationAdInfo info);
    void LoadBannerNow(const std::string& adUnit, std::uint64_t generation);
    void PayBannerIfShown(const std::string& adUnit);
    void PayImpression(SimulatedAdFormat format, const MediationAdInfo& info);
    FullscreenAdCallbacks& CallbacksOf(SimulatedAdFormat format);
    // A load's outcome: the error when it fails or finds nothing, else the filled ad.
    std::optional<MediationErrorInfo> DrawLoadOutcome(const SimulatedNetworkSettings& settings);
    MediationAdInfo DrawAd(SimulatedAdFormat format, const std::string& adUnit,
                           const SimulatedNetworkSettings& settings);

    SimulatedNetworkSettings _settings;
    std::function<SimulatedNetworkSettings()> _settingsSource;
    double _now = 0.0;
    std::uint64_t _nextOrder = 0;
    std::vector<Timer> _timers;
    bool _paused = false;
    bool _playerWatches = false;
    bool _initialized = false;
    bool _initializing = false;
    bool _hasUserConsent = false;
    std::string _sdkKey;
    FullscreenAdCallbacks _interstitialCallbacks;
    FullscreenAdCallbacks _rewardedCallbacks;
    BannerCallbacks _bannerCallbacks;
    std::map<std::string, Slot> _slots[2];
    std::optional<Presentation> _presentation;
    std::map<std::string, Banner> _banners;
    std::map<std::string, std::uint64_t> _bannerGeneration; // a destroyed banner's pending work is dropped
    Stats _stats;
};

const char* AdFormatLabel(SimulatedAdFormat format);

} // namespace Kiln::Sdk
