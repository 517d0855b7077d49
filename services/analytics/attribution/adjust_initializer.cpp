/*
 * Brings the attribution service up in a fixed order: load the configuration, wait for the consent
 * module, start the service, pass the consent on, subscribe to paid impressions, and finish once
 * the service reports itself enabled. One coroutine carries the sequence from the consent wait on;
 * afterwards the ad manager's event drives OnImpressionSuccess. AdjustAnalyticsProvider holds its
 * cached events until this module is finished, so a path that gives up early has to call
 * FinalizeInit too.
 */
#include "services/analytics/attribution/adjust_initializer.h"

#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "services/core/kiln_core.h"
#include "services/core/service_settings.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {
namespace {

engine::Log& ServiceLog() {
    return engine::Engine::Current().log();
}

} // namespace

void AdjustInitializer::Awake() {
    _instance = this;
}

void AdjustInitializer::OnModuleDestroy() {
    // A newer instance may already have taken the slot in its own Awake; only the one still
    // registered clears it.
    if (_instance == this) _instance = nullptr;
    if (_impressionSource && _impressionToken) {
        // The ad manager may be a stand-by remade since; unsubscribing from the one subscribed is safe.
        if (&Kiln::Core::KilnCore::AdManager() == _impressionSource)
            _impressionSource->ImpressionSuccess().Unsubscribe(_impressionToken);
    }
}

void AdjustInitializer::InitStep() {
    _attribConfiguration = AdjustAttribConfiguration::Load(MissingConfigurationMessage);
    StartRoutine(StartWhenConsentKnown());
}

engine::Routine AdjustInitializer::StartWhenConsentKnown() {
    auto consentKnown = [] {
        auto* core = Kiln::Core::KilnCore::Instance();
        return core && core->IsModuleFinalized(Kiln::Core::KilnModuleKey::ConsentInitializer);
    };
    // Waits for the consent module to be finished, not for a particular answer, so a refusal also
    // lets the start go on.
    co_await engine::WaitUntil(consentKnown);

    Sdk::IAdjustSdk* adjust = Sdk::Services().adjust;
    if (!_attribConfiguration || !adjust) {
        // Without its token the service can't start: attribution stays off and the module doesn't hold
        // the others back.
        ServiceLog().Warning("[Adjust] Attribution is off: {0}.",
                             adjust ? "no attribution configuration"
                                    : "the attribution service is not in this build");
        FinalizeInit();
        co_return;
    }

    Sdk::AdjustConfig config;
    config.appToken = _attribConfiguration->AppToken();
    const auto* app = Kiln::Core::KilnCore::Configuration();
    // Production is the default: a missing app configuration, like any environment but Sandbox,
    // ends up there.
    config.environment = app && app->GetEnvironment() == Kiln::Core::Environment::Sandbox
                             ? Sdk::AdjustEnvironment::Sandbox
                             : Sdk::AdjustEnvironment::Production;
    config.allowSuppressLogLevel = true;
    // With the bypass set, neither the secret nor the warning about its absence comes into play.
    if (!_attribConfiguration->BypassAppSecret()) {
        const auto& secret = Kiln::Core::CurrentServiceSettings().adjustAppSecret;
        if (secret) {
            ServiceLog().Info("[Adjust] The app secret signs the requests.");
            config.appSecret = *secret;
        } else {
            ServiceLog().Warning(
                "[Adjust] No app secret is set (CRATEWORKS_ADJUST_APP_SECRET): requests go unsigned.");
        }
    }
    config.logLevel = _attribConfiguration->LogLevel();
    // The callbacks handed to the service capture nothing, so they don't depend on this component
    // staying alive.
    config.attributionChanged = [](const Sdk::AdjustAttribution& a) {
        ServiceLog().Info("[Adjust] Attribution changed.\nTracker name: " + a.trackerName +
                          "\nNetwork name: " + a.network + "\nAdgroup name: " + a.adgroup + "\nAdID name: " +
                          a.adid + "\nCampaign name: " + a.campaign + "\nCreative name: " + a.creative);
    };
    config.sessionSuccess = [](const std::string& message) {
        ServiceLog().Info("[Adjust] Session success. " + message);
    };
    config.sessionFailure = [](const std::string& message) {
        ServiceLog().Info("[Adjust] Session failure. Message: " + message);
    };
    config.sceneName = "Adjust";
    adjust->Start(config);

    Kiln::Core::IConsentManager* consentManager = Kiln::Core::KilnCore::ConsentManager();
    // Only Authorized counts as consent; a missing consent manager gives false, and that false is
    // still sent.
    const bool consent =
        consentManager && consentManager->ATTStatus() == Kiln::Core::ATTResponseStatus::Authorized;
    ServiceLog().Info("[Adjust] Consent: {0}", consent ? "True" : "False");
    ServiceLog().Info("[Adjust] LogLevel: {0}", Sdk::ToString(config.logLevel));
    adjust->TrackMeasurementConsent(consent);

    // The source is kept with the token because a token only means something to the event that
    // issued it. Subscribing after Start keeps this event from reporting revenue to a service that
    // was not started yet.
    _impressionSource = &Kiln::Core::KilnCore::AdManager();
    _impressionToken = _impressionSource->ImpressionSuccess().Subscribe(
        [this](Ads::ImpressionData impression) { OnImpressionSuccess(impression); });

    auto enabled = [adjust] { return adjust->IsEnabled(); };
    // The module stays unfinished until the service is enabled, which also keeps the provider's
    // events in its cache.
    co_await engine::WaitUntil(enabled);
    FinalizeInit();
}

void AdjustInitializer::OnImpressionSuccess(const Ads::ImpressionData& impression) {
    // This method can be called directly as well, so the service is looked up again and a missing
    // one just ends the call.
    Sdk::IAdjustSdk* adjust = Sdk::Services().adjust;
    if (!adjust) return;
    Sdk::AdjustAdRevenue revenue;
    // There are two outcomes only: AppLovin MAX has its own name, and every other source is
    // reported as ironSource.
    revenue.source =
        impression.source == Ads::AdRevenueSource::AppLovinMAX ? "applovin_max_sdk" : "ironsource_sdk";
    revenue.revenue = impression.revenue;
    revenue.currency = impression.currency;
    revenue.network = impression.network;
    revenue.adUnit = impression.adunit;
    revenue.placement = impression.placement;
    ServiceLog().Info("[Adjust] Ad Impression Success.\nSource: " + revenue.source + "\nRevenue: " +
                      engine::FormatInvariant(revenue.revenue) + "\nNetwork: " + revenue.network +
                      "\nAdUnit: " + revenue.adUnit + "\nPlacement: " + revenue.placement);
    adjust->TrackAdRevenue(revenue);
}

} // namespace Kiln::Analytics
