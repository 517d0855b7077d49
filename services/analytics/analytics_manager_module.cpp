/*
 * Builds the provider list from the authored assets, starts the providers and then passes events
 * on to them. Nothing is queued here: a provider whose service is not up yet has to hold the event
 * back itself.
 */
#include "services/analytics/analytics_manager_module.h"

#include "engine/core/engine.h"
#include "services/core/service_assets.h"

namespace Kiln::Analytics {

void AnalyticsManager::Initialize() {
    auto& engine = engine::Engine::Current();
    engine.log().Info("Actual Analytics Manager initialized.");
    for (const Kiln::Core::ServiceAsset& asset :
         Kiln::Core::InstantiateServiceAssets(ProvidersFolder, transform(), "[ANALYTICS]")) {
        auto* provider = dynamic_cast<BaseAnalyticsProvider*>(asset.component);
        if (!provider) {
            engine.log().Error("[ANALYTICS] {0}/{1}: {2} is not an analytics provider", ProvidersFolder,
                               asset.name, asset.fullTypeName);
            // Removes the whole game object, so a rejected asset leaves nothing behind in the
            // scene.
            engine.DestroyImmediate(asset.component->gameObject());
            continue;
        }
        engine.log().Info("[ANALYTICS] Found analytics provider: {0} ({1})", asset.name, asset.fullTypeName);
        _providers.push_back(provider);
        _names.push_back(asset.name);
    }
    // Runs only after the list is complete, so an event logged while one provider initializes can
    // reach the later ones too.
    for (BaseAnalyticsProvider* provider : _providers)
        provider->Initialize();
    // Set before the event is raised, so a listener that asks IsInitalized gets true.
    _isInitialized = true;
    _initialized.Invoke();
}

void AnalyticsManager::LogEvent(const KilnAnalyticsEvent& evnt) {
    auto& log = engine::Engine::Current().log();
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        log.Write(engine::LogLevel::Info, "Sending " + evnt.EventId + " to the provider " + _names[i]);
        _providers[i]->LogEvent(evnt);
    }
}

} // namespace Kiln::Analytics
