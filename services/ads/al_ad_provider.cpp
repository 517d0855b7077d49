/*
 * Brings an ad provider up in stages and then passes load and show requests to the mediation
 * service. Initialize reads the configuration and starts the service; its completion leads to
 * OnSdkInitialized, which goes on to ContinueWithConsent at once or when the consent module
 * reports. There the consent flag is passed on, the provider is marked initialized, and the
 * callbacks of the three formats are set up. Requests made before that point find _isInitialized
 * false and are turned away. Results come back later through those callbacks, which use the stored
 * show callbacks and ScheduleRetry.
 */
#include "services/ads/al_ad_provider.h"

#include "engine/core/engine.h"
#include "services/ads/ad_revenue_events.h"
#include "services/ads/load_retry.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Ads {
namespace {

engine::Log& AdsLog() {
    return engine::Engine::Current().log();
}

} // namespace

// Gives null once Initialize has found no mediation service, so callers test one pointer for both
// cases.
Sdk::IMediationSdk* ALAdProvider::Sdk() const {
    return _withoutSdk ? nullptr : Sdk::Services().mediation;
}

void ALAdProvider::Initialize() {
    _adConfiguration = AdConfig::Load();
    _bannerCreated = false;
    if (!_adConfiguration) return; // logged by the loader; the provider stays down
    Sdk::IMediationSdk* sdk = Sdk::Services().mediation;
    if (!sdk) {
        _withoutSdk = true;
        AdsLog().Info(
            "[AppLovin] Advertising is switched off: no mediation service, every ad is unavailable.");
        // Being initialized here means start-up is over: Sdk() stays null, so availability checks
        // give false and shows are refused.
        _isInitialized = true;
        Initialized.Invoke();
        return;
    }
    const std::string key = _adConfiguration->AppLovinSdkKey();
    if (key.empty())
        AdsLog().Info("[AppLovin] No SDK key is set (CRATEWORKS_APPLOVIN_SDK_KEY); the desktop network "
                      "does not need one.");
    sdk->SetSdkKey(key);
    sdk->InitializeSdk([this] { OnSdkInitialized(); });
}

void ALAdProvider::OnSdkInitialized() {
    Core::IConsentManager* consent = Core::KilnCore::ConsentManager();
    // A decision made before the service came up raises no further event to wait for, so this case
    // goes straight on.
    if (consent && consent->IsInitalized()) {
        ContinueWithConsent();
        return;
    }
    if (!consent) {
        AdsLog().Error(
            "[AppLovin] No consent module: the SDK waits for a consent decision that never comes.");
        return;
    }
    _consentToken = consent->Initialized().Subscribe([this] { ContinueWithConsent(); });
}

void ALAdProvider::ContinueWithConsent() {
    Core::IConsentManager* consent = Core::KilnCore::ConsentManager();
    if (consent && _consentToken) consent->Initialized().Unsubscribe(_consentToken);
    _consentToken = 0;
    // Only Authorized counts as consent; NotDetermined, also used when there is no consent module,
    // is passed on as false.
    const Core::ATTResponseStatus status =
        consent ? consent->ATTStatus() : Core::ATTResponseStatus::NotDetermined;
    Sdk()->SetHasUserConsent(status == Core::ATTResponseStatus::Authorized);
    // Must be set before the set-up calls below, because LoadInterstitial and LoadRewarded return
    // early while it is false and the first ads would not be requested.
    _isInitialized = true;
    Initialized.Invoke();
    AdsLog().Info("[AppLovin] SDK Initialized with consent status: {0}", Core::ToString(status));
    SetUpInterstitials();
    SetUpRewarded();
    SetUpBanners();
}

void ALAdProvider::OnDestroy() {
    if (Core::IConsentManager* consent = Core::KilnCore::ConsentManager(); consent && _consentToken)
        consent->Initialized().Unsubscribe(_consentToken);
    // The service's callbacks are installed only on the way through ContinueWithConsent, so before
    // initialization there is nothing to clear.
    if (Sdk::IMediationSdk* sdk = Sdk(); sdk && _isInitialized) {
        // The service must not call into a provider that is gone.
        sdk->SetInterstitialCallbacks({});
        sdk->SetRewardedCallbacks({});
        sdk->SetBannerCallbacks({});
    }
}

bool ALAdProvider::IsInterstitialAvailable() {
    Sdk::IMediationSdk* sdk = Sdk();
    // The order of the tests matters: the ad unit is read from _adConfiguration, which is empty
    // when loading it failed, and _isInitialized is then still false.
    return _isInitialized && sdk && sdk->IsInterstitialReady(InterstitialAdUnit());
}

bool ALAdProvider::IsRewardedAvailable() {
    Sdk::IMediationSdk* sdk = Sdk();
    return _isInitialized && sdk && sdk->IsRewardedAdReady(RewardedAdUnit());
}

void ALAdProvider::LoadInterstitial() {
    Sdk::IMediationSdk* sdk = Sdk();
    if (!_isInitialized || !sdk) return;
    AdsLog().Write(engine::LogLevel::Info, "[AppLovin] Loading interstitial. " + InterstitialAdUnit());
    sdk->LoadInterstitial(InterstitialAdUnit());
}

void ALAdProvider::LoadRewarded() {
    if (Sdk::IMediationSdk* sdk = Sdk(); _isInitialized && sdk) sdk->LoadRewardedAd(RewardedAdUnit());
}

void ALAdProvider::ShowInterstitial(const std::string& placement, InterstitialVideoResult callback) {
    Sdk::IMediationSdk* sdk = Sdk();
    if (!_isInitialized || !sdk) {
        // Nothing to show: the caller hears so at once, as from a failed display.
        InterstitialClosed.Invoke(false);
        if (callback) callback(false);
        return;
    }
    // Stored before the show call, so that an answer arriving during that call already finds it.
    _lastInterstitialCallback = std::move(callback);
    sdk->ShowInterstitial(InterstitialAdUnit(),
                          placement.empty() ? std::nullopt : std::optional<std::string>(placement));
}

void ALAdProvider::ShowRewardedVideo(const std::string& placement, RewardedVideoResult callback) {
    Sdk::IMediationSdk* sdk = Sdk();
    if (!_isInitialized || !sdk) {
        RewardedVideoClosed.Invoke(false);
        if (callback) callback(false);
        return;
    }
    if (_lastRewardedCallback) {
        // A video is on screen: its caller keeps its answer, and this one is refused at once.
        AdsLog().Warning("[AppLovin] A rewarded video is already showing; {0} is refused.", placement);
        if (callback) callback(false);
        return;
    }
    _lastRewardedCallback = std::move(callback);
    // Cleared for each show, so that a reward from an earlier video is not credited to this one.
    _lastRewardedVideoRewarded = false;
    sdk->ShowRewardedAd(RewardedAdUnit(),
                        placement.empty() ? std::nullopt : std::optional<std::string>(placement));
}

void ALAdProvider::ReportImpression(const Sdk::MediationAdInfo& info) {
    ImpressionSuccess.Invoke(AdRevenueEvents::LogImpression(info));
}

void ALAdProvider::ReportClick(const Sdk::MediationAdInfo& info) {
    AdRevenueEvents::LogClick(info);
}

void ALAdProvider::ScheduleRetry(engine::RoutineHandle& pending, double delaySeconds,
                                 void (ALAdProvider::*load)()) {
    // A newer failure replaces the waiting retry, so two timers never load the same format side by
    // side.
    if (pending.running()) StopRoutine(pending);
    pending = StartRoutine(RetryAfter(delaySeconds, load));
}

// The delay and the member pointer are copied into the coroutine, so they outlast the caller; the
// load method makes its own checks when the wait ends.
engine::Routine ALAdProvider::RetryAfter(double delaySeconds, void (ALAdProvider::*load)()) {
    co_await engine::WaitForSecondsRealtime(delaySeconds);
    (this->*load)();
}

} // namespace Kiln::Ads
