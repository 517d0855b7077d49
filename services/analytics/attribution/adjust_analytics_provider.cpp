/*
 * Maps event ids to Adjust tokens and tracks the matching events once the attribution module has
 * finished. LogEvent filters first, then caches or sends; BecomeReady later replays the cache
 * through the same LogEvent, so the map must still be filled by then. Without a configuration the
 * map is empty and every event is dropped.
 */
#include "services/analytics/attribution/adjust_analytics_provider.h"

#include "engine/core/engine.h"
#include "services/analytics/attribution/adjust_initializer.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {

void AdjustAnalyticsProvider::Initialize() {
    _eventCache.clear();
    _adjustEventMap.clear();
    if (auto configuration = AdjustAttribConfiguration::Load(AdjustInitializer::MissingConfigurationMessage))
        for (const AdjustEventEntry& entry : configuration->AdjustEvents())
            _adjustEventMap[entry.EventId] = entry.AdjustEventToken; // a later entry wins
    StartRoutine(WaitForAttribution());
}

engine::Routine AdjustAnalyticsProvider::WaitForAttribution() {
    auto finished = [] {
        // No core yet counts as not finished, so the wait simply goes on.
        auto* core = Kiln::Core::KilnCore::Instance();
        return core && core->IsModuleFinalized(Kiln::Core::KilnModuleKey::AppsFlyerWrapper);
    };
    co_await engine::WaitUntil(finished);
    BecomeReady("Adjust is ready. Cached Events: {0}");
}

void AdjustAnalyticsProvider::LogEvent(const KilnAnalyticsEvent& evnt) {
    auto& log = engine::Engine::Current().log();
    auto it = _adjustEventMap.find(evnt.EventId);
    if (it == _adjustEventMap.end()) {
        log.Write(engine::LogLevel::Info, "[Adjust] Can not find event. Id: " + evnt.EventId);
        return;
    }
    if (!_isInitialized) {
        _eventCache.push_back(evnt);
        return;
    }
    log.Write(engine::LogLevel::Info, "[Adjust] Found event. Id: " + evnt.EventId + ", token: " + it->second);
    // The module also finishes when attribution is off, so being ready doesn't mean the service
    // can be used.
    if (auto* adjust = Sdk::Services().adjust; adjust && adjust->IsEnabled()) adjust->TrackEvent(it->second);
}

} // namespace Kiln::Analytics
