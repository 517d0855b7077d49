/*
 * Starts the Facebook SDK, reports the app activation and, once the consent manager is
 * initialized, turns advertiser tracking on if the answer permits it. A missing, already running
 * or failed SDK still finishes the module, and finishing doesn't wait for consent.
 */
#include "services/analytics/facebook_initializer.h"

#include "engine/core/engine.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {

void FacebookInitializer::InitStep() {
    Sdk::IFacebookSdk* facebook = Sdk::Services().facebook;
    if (!facebook) {
        engine::Engine::Current().log().Warning(
            "[KILN][FB] Facebook is not in this build; going on without it.");
        FinalizeInit();
        return;
    }
    if (facebook->IsInitialized()) {
        facebook->ActivateApp();
        FinalizeInit(); // nothing is left to wait for, so the module counts as finished
        return;
    }
    // The second callback freezes game time while the game is hidden: false sets the time scale to
    // 0, true sets it to 1, whatever it was before.
    facebook->Init(
        [this] { OnInitComplete(); },
        [](bool isGameShown) { engine::Engine::Current().time().timeScale = isGameShown ? 1.0 : 0.0; });
}

void FacebookInitializer::OnInitComplete() {
    Sdk::IFacebookSdk* facebook = Sdk::Services().facebook;
    if (facebook && facebook->IsInitialized()) {
        facebook->ActivateApp();
        Kiln::Core::IConsentManager* consent = Kiln::Core::KilnCore::ConsentManager();
        // When consent is already known its event may not come again, so the answer is applied at
        // once instead of subscribing.
        if (consent && consent->IsInitalized())
            ApplyConsent();
        else if (consent)
            _consentToken = consent->Initialized().Subscribe([this] { ApplyConsent(); });
    } else {
        engine::Engine::Current().log().Info("Failed to Initialize the Facebook SDK");
    }
    FinalizeInit();
}

void FacebookInitializer::ApplyConsent() {
    Kiln::Core::IConsentManager* consent = Kiln::Core::KilnCore::ConsentManager();
    if (consent && _consentToken) consent->Initialized().Unsubscribe(_consentToken);
    // Zero marks no subscription, so OnModuleDestroy won't unsubscribe a second time.
    _consentToken = 0;
    engine::Engine::Current().log().Info("[KILN][FB] Setting Ad Tracking Enabled after consent.");
    if (!consent) return;
    const auto status = consent->ATTStatus();
    // Incompatible counts as permission here too; for any other status the setting is left
    // untouched.
    if (status == Kiln::Core::ATTResponseStatus::Authorized ||
        status == Kiln::Core::ATTResponseStatus::Incompatible)
        if (auto* facebook = Sdk::Services().facebook) facebook->SetAdvertiserTrackingEnabled(true);
}

void FacebookInitializer::OnModuleDestroy() {
    // The subscribed lambda holds this, so it must be gone before the module is.
    if (auto* consent = Kiln::Core::KilnCore::ConsentManager(); consent && _consentToken)
        consent->Initialized().Unsubscribe(_consentToken);
}

} // namespace Kiln::Analytics
