#include "services/core/kiln_core.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "services/core/dummy_managers.h"

namespace Kiln::Core {
namespace {

struct ServiceRegistry {
    IUIManager* ui = nullptr;
    Analytics::IAnalyticsManager* analytics = nullptr;
    Ads::IAdManager* ads = nullptr;
    RemoteConfig::IRemoteConfigManager* remoteConfig = nullptr;
    IConsentManager* consent = nullptr;
    std::optional<engine::DateTime> sessionStart; // local time
    // The stand-bys are remade at each reset, so no subscription survives from one run into the next.
    std::unique_ptr<DummyUIManager> standbyUI = std::make_unique<DummyUIManager>();
    std::unique_ptr<DummyAnalyticsManager> standbyAnalytics = std::make_unique<DummyAnalyticsManager>();
    std::unique_ptr<DummyAdManager> standbyAds = std::make_unique<DummyAdManager>();
    std::unique_ptr<DummyRemoteConfigManager> standbyRemoteConfig =
        std::make_unique<DummyRemoteConfigManager>();
};

ServiceRegistry& Registry() {
    static ServiceRegistry registry;
    static bool resetRegistered = [] {
        engine::RegisterStaticReset([] { KilnCore::Reset(); });
        return true;
    }();
    (void)resetRegistered;
    return registry;
}

} // namespace

IUIManager& KilnCore::UIManager() {
    auto* m = Registry().ui;
    return m ? *m : *Registry().standbyUI;
}
Analytics::IAnalyticsManager& KilnCore::AnalyticsManager() {
    auto* m = Registry().analytics;
    return m ? *m : *Registry().standbyAnalytics;
}
Ads::IAdManager& KilnCore::AdManager() {
    auto* m = Registry().ads;
    return m ? *m : *Registry().standbyAds;
}
RemoteConfig::IRemoteConfigManager& KilnCore::RemoteConfigManager() {
    auto* m = Registry().remoteConfig;
    return m ? *m : *Registry().standbyRemoteConfig;
}
IConsentManager* KilnCore::ConsentManager() {
    return Registry().consent;
}

void KilnCore::SetUIManager(IUIManager* manager) {
    Registry().ui = manager;
}
void KilnCore::SetAnalyticsManager(Analytics::IAnalyticsManager* manager) {
    Registry().analytics = manager;
}
void KilnCore::SetAdManager(Ads::IAdManager* manager) {
    Registry().ads = manager;
}
void KilnCore::SetRemoteConfigManager(RemoteConfig::IRemoteConfigManager* manager) {
    Registry().remoteConfig = manager;
}
void KilnCore::SetConsentManager(IConsentManager* manager) {
    Registry().consent = manager;
}

int KilnCore::SessionCount() {
    return engine::Engine::Current().prefs().GetInt(SessionCountKey, 0);
}
void KilnCore::SetSessionCount(int count) {
    engine::Engine::Current().prefs().SetInt(SessionCountKey, count);
}
float KilnCore::SavedSessionTime() {
    return engine::Engine::Current().prefs().GetFloat(SessionTimeKey, 0.0f);
}
void KilnCore::SetSavedSessionTime(float seconds) {
    engine::Engine::Current().prefs().SetFloat(SessionTimeKey, seconds);
}

float KilnCore::CurrentSessionTime() {
    const auto& start = Registry().sessionStart;
    if (!start) return 0.0f;
    return static_cast<float>(engine::Engine::Current().clock().Now().SecondsSince(*start));
}

void KilnCore::BeginSessionPart() {
    Registry().sessionStart = engine::Engine::Current().clock().Now();
}

// The platform layer sets the version text on the engine's screen facts; this is only the service layer's
// view.
const std::string& KilnCore::ApplicationVersion() {
    return engine::Engine::Current().screen().applicationVersion;
}
void KilnCore::SetApplicationVersion(std::string version) {
    engine::Engine::Current().screen().applicationVersion = std::move(version);
}

void KilnCore::Reset() {
    Registry() = ServiceRegistry{};
}

ScopedAnalyticsManager::ScopedAnalyticsManager(Analytics::IAnalyticsManager& manager)
    : _previous(Registry().analytics) {
    KilnCore::SetAnalyticsManager(&manager);
}
ScopedAnalyticsManager::~ScopedAnalyticsManager() {
    KilnCore::SetAnalyticsManager(_previous);
}

} // namespace Kiln::Core
