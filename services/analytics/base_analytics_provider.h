#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "services/core/kiln_analytics_event.h"

namespace Kiln::Analytics {

// Translates analytics events for one outside service.
class BaseAnalyticsProvider : public engine::Component {
public:
    engine::Event<>& Initialized() { return _initialized; }
    virtual void Initialize() = 0;
    virtual bool IsInitCompleted() = 0;
    virtual void LogEvent(const KilnAnalyticsEvent& evnt) = 0;

protected:
    engine::Event<> _initialized;
};

// A provider whose service comes up later: events are kept, in order, until it is ready and then sent
// through LogEvent; from then on they go straight through. The cache lives in memory only.
class CachingAnalyticsProvider : public BaseAnalyticsProvider {
public:
    bool IsInitCompleted() override { return _isInitialized; }
    std::size_t CachedCount() const { return _eventCache.size(); }

protected:
    // Marks the provider ready, raises Initialized, logs `readyLine` with the cache size ("{0}") and sends
    // the cached events in the order they came.
    void BecomeReady(const char* readyLine);

    bool _isInitialized = false;
    std::vector<KilnAnalyticsEvent> _eventCache;
};

} // namespace Kiln::Analytics
