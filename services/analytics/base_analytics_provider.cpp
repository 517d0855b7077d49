#include "services/analytics/base_analytics_provider.h"

#include "engine/core/engine.h"

namespace Kiln::Analytics {

void CachingAnalyticsProvider::BecomeReady(const char* readyLine) {
    if (_isInitialized) return;
    _isInitialized = true;
    _initialized.Invoke();
    engine::Engine::Current().log().Info(readyLine, _eventCache.size());
    // Swapped out first: an event logged while the cache drains goes after the cached ones, not among them.
    std::vector<KilnAnalyticsEvent> cached;
    cached.swap(_eventCache);
    for (const KilnAnalyticsEvent& evnt : cached)
        LogEvent(evnt);
}

} // namespace Kiln::Analytics
