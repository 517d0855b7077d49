/*
 * Forwards game events to Firebase Analytics, holding them back until the Firebase module has
 * finished. Initialize empties the cache and starts WaitForFirebase, which waits for that module,
 * sets the user properties and then calls BecomeReady. LogEvent looks at _isInitialized: while it
 * is false the event goes into _eventCache, afterwards it goes straight to the SDK with its names
 * converted.
 */
#include "services/analytics/firebase_analytics_provider.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {
namespace {

// May be null when the build has no Firebase, so callers test the result before using it.
Sdk::IFirebaseAnalytics* Firebase() {
    return Sdk::Services().firebaseAnalytics;
}

} // namespace

std::string FirebaseAnalyticsProvider::ToFirebaseString(std::string text) {
    std::replace(text.begin(), text.end(), '-', '_');
    return text;
}

void FirebaseAnalyticsProvider::Initialize() {
    _eventCache.clear();
    engine::Engine::Current().log().Info("[PROVIDER] Firebase Init Started");
    StartRoutine(WaitForFirebase());
}

engine::Routine FirebaseAnalyticsProvider::WaitForFirebase() {
    // The core is fetched anew at each test because it may not exist yet when the wait begins; a
    // null core simply counts as not finished.
    auto finished = [] {
        auto* core = Kiln::Core::KilnCore::Instance();
        return core && core->IsModuleFinalized(Kiln::Core::KilnModuleKey::FirebaseWrapper);
    };
    co_await engine::WaitUntil(finished);
    const auto* configuration = Kiln::Core::KilnCore::Configuration();
    const bool sandbox = configuration && configuration->GetEnvironment() == Kiln::Core::Environment::Sandbox;
    if (auto* firebase = Firebase()) firebase->SetUserProperty("test_user", sandbox ? "true" : "false");
    // The token is kept for OnDestroy. The handler captures nothing and looks Firebase up when the
    // network state changes, so it does not depend on this provider's members.
    if (auto* core = Kiln::Core::KilnCore::Instance())
        _reachabilityToken =
            core->NetworkReachabilityChanged.Subscribe([](engine::NetworkReachability state) {
                if (auto* firebase = Firebase())
                    firebase->SetUserProperty("network_status",
                                              std::string(engine::NetworkReachabilityName(state)));
            });
    // Comes last, so test_user is already set by the time the provider reports ready.
    BecomeReady("Firebase Analytics ready. Cached Events: {0}");
}

void FirebaseAnalyticsProvider::LogEvent(const KilnAnalyticsEvent& evnt) {
    if (!_isInitialized) {
        _eventCache.push_back(evnt);
        return;
    }
    Sdk::IFirebaseAnalytics* firebase = Firebase();
    if (!firebase) {
        // The flag limits the warning to the first dropped event; later ones are dropped silently.
        if (!_missingReported)
            engine::Engine::Current().log().Warning(
                "[PROVIDER] Firebase Analytics is not in this build; its events are dropped.");
        _missingReported = true;
        return;
    }
    const std::string name = ToFirebaseString(evnt.EventId);
    if (!evnt.Parameters) {
        firebase->LogEvent(name);
        return;
    }
    // Only parameter names are checked, since values are passed on unchanged: a value such as
    // "a-b" does not force a copy.
    const bool renamed = std::any_of(evnt.Parameters->begin(), evnt.Parameters->end(),
                                     [](const auto& p) { return p.first.find('-') != std::string::npos; });
    if (!renamed) {
        firebase->LogEvent(name, *evnt.Parameters); // nothing to rename: no copy on the frame
        return;
    }
    // Rebuilds the list in its original order, so "user-id" becomes "user_id" while its value
    // stays as it was.
    Sdk::IFirebaseAnalytics::Parameters parameters;
    parameters.reserve(evnt.Parameters->size());
    for (const auto& [key, value] : *evnt.Parameters)
        parameters.emplace_back(ToFirebaseString(key), value);
    firebase->LogEvent(name, parameters);
}

void FirebaseAnalyticsProvider::OnDestroy() {
    // The core may already be gone at this point, and a token of 0 means the routine never got as
    // far as subscribing.
    if (auto* core = Kiln::Core::KilnCore::Instance(); core && _reachabilityToken)
        core->NetworkReachabilityChanged.Unsubscribe(_reachabilityToken);
}

} // namespace Kiln::Analytics
