/*
 * Chooses one ad provider and forwards advertising requests to it. Initialize loads the
 * configuration and makes the provider assets, keeping the first usable one; InitStep then starts
 * it and finishes the module when it reports back, so Initialize has to run first. Requests check
 * for a missing provider, and the two show calls also log an analytics attempt.
 */
#include "services/ads/ad_manager_module.h"

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "services/core/kiln_core.h"
#include "services/core/service_assets.h"

namespace Kiln::Ads {

void AdManager::Initialize() {
    auto& engine = engine::Engine::Current();
    // A failed load leaves this empty and does not stop the provider search below.
    _adConfiguration = AdConfig::Load();

    std::string names;
    int count = 0;
    for (const std::string& path : engine.resources().ListFolder(ProvidersFolder)) {
        // Keeps the part after the last slash: "AdProviders/Foo" adds " Foo". Without a slash,
        // npos + 1 wraps to 0 and the whole path is kept.
        names += ' ' + path.substr(path.find_last_of('/') + 1);
        ++count;
    }
    engine.log().Write(engine::LogLevel::Info, fmt::format("Found {0} Ad providers:", count) + names);
    // Only the first provider is used; the others are made only to be told apart from broken assets.
    for (const Kiln::Core::ServiceAsset& asset :
         Kiln::Core::InstantiateServiceAssets(ProvidersFolder, transform(), "[KILN][ADS]")) {
        auto* provider = dynamic_cast<BaseAdProvider*>(asset.component);
        // Tested before the check for an existing provider, so a wrong asset is reported even when
        // a good one has already been chosen.
        if (!provider) {
            engine.log().Error("[KILN][ADS] {0}/{1}: {2} is not an ad provider", ProvidersFolder, asset.name,
                               asset.fullTypeName);
            engine.DestroyImmediate(asset.component->gameObject());
        } else if (_provider) {
            engine.DestroyImmediate(provider->gameObject());
        } else {
            _provider = provider;
        }
    }
    if (!_provider)
        engine.log().Error("[KILN][ADS] No ad provider in \"{0}\": every advertisement is unavailable.",
                           ProvidersFolder);
}

void AdManager::InitStep() {
    if (!_provider) return; // without a provider the module cannot come up
    // The provider is a child of the module, so the subscription can't outlive either.
    _providerInitializedToken = _provider->Initialized.Subscribe([this] {
        // Unsubscribing makes this a one-time handler: FinalizeInit is not run again if the
        // provider raises Initialized later.
        _provider->Initialized.Unsubscribe(_providerInitializedToken);
        _providerInitializedToken = 0;
        FinalizeInit();
    });
    // Comes after the subscription, since a provider that finishes inside this call would
    // otherwise raise Initialized with nobody listening.
    _provider->Initialize();
}

bool AdManager::IsRewardedAvailable() {
    return _provider && _provider->IsRewardedAvailable();
}

bool AdManager::IsInterstitialAvailable() {
    return _provider && _provider->IsInterstitialAvailable();
}

void AdManager::ShowRewardedVideo(const std::string& placement, RewardedVideoResult callback) {
    if (_provider)
        _provider->ShowRewardedVideo(placement, std::move(callback));
    else if (callback)
        callback(false); // nothing can show it: the caller still gets its one answer
    // Logged with or without a provider, so the event counts requests and not advertisements
    // shown.
    LogAttempt("RewardedAttempt", placement);
}

void AdManager::ShowInterstitial(const std::string& placement, InterstitialVideoResult /*callback*/) {
    // The outcome reaches callers only through InterstitialClosed.
    if (_provider)
        _provider->ShowInterstitial(placement, nullptr);
    else
        _noProvider.InterstitialClosed.Invoke(false);
    // With no provider, a request for placement "shop" first raises InterstitialClosed(false),
    // then logs InterstitialAttempt with placement "shop".
    LogAttempt("InterstitialAttempt", placement);
}

void AdManager::LogAttempt(const char* eventId, const std::string& placement) {
    Kiln::Core::KilnCore::AnalyticsManager().LogEvent(
        Analytics::KilnAnalyticsEvent(eventId, 0.0f, {{"placement", placement}}));
}

void AdManager::LoadInterstitial() {
    // Loading and banner calls do nothing without a provider: unlike the show calls, they give no
    // answer and raise no event.
    if (_provider) _provider->LoadInterstitial();
}
void AdManager::LoadBanner(const std::string& placement, float bannerRefreshInterval) {
    if (_provider) _provider->LoadBanner(placement, bannerRefreshInterval);
}
void AdManager::DestroyBanner() {
    if (_provider) _provider->DestroyBanner();
}
void AdManager::ToggleBanner(bool show) {
    if (_provider) _provider->ToggleBanner(show);
}

} // namespace Kiln::Ads
