/*
 * Starts the Firebase and GameAnalytics SDKs as modules of the service layer. Each InitStep
 * fetches its service, which may be null, and reaches FinalizeInit with or without it, so modules
 * that depend on these are not held up by an SDK the build lacks.
 */
#include "services/analytics/firebase_initializer.h"

#include "engine/core/engine.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {

void FirebaseInitializer::InitStep() {
    auto& log = engine::Engine::Current().log();
    log.Info("[KILN][FIR] Initializing Firebase");
    Sdk::IFirebaseApp* app = Sdk::Services().firebaseApp;
    if (!app) {
        log.Warning("[KILN][FIR] Firebase is not in this build; going on without it.");
        FinalizeInit();
        return;
    }
    // FinalizeInit is left to the callback, so the module stays Pending until the dependency check
    // answers.
    app->CheckAndFixDependenciesAsync([this, app](Sdk::DependencyStatus status) {
        auto& resultLog = engine::Engine::Current().log();
        if (status != Sdk::DependencyStatus::Available)
            resultLog.Error("Could not resolve all Firebase dependencies: {0}", Sdk::ToString(status));
        else
            resultLog.Info("[KILN][FIR] Firebase Initialized! Crashlytics: {0}",
                           app->IsCrashlyticsCollectionEnabled() ? "True" : "False");
        // Reached for either status: unavailable dependencies are logged as an error but still
        // finish the module.
        FinalizeInit();
    });
}

void GAInitializer::InitStep() {
    if (auto* ga = Sdk::Services().gameAnalytics)
        ga->Initialize();
    else
        engine::Engine::Current().log().Warning(
            "[KILN][GA] GameAnalytics is not in this build; going on without it.");
    FinalizeInit();
}

} // namespace Kiln::Analytics
