/*
 * Turns each event into a single GameAnalytics design event id and sends it without caching,
 * dropping it when the service is absent.
 */
#include "services/analytics/ga_analytics_provider.h"

#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {

void GAAnalyticsProvider::Initialize() {
    _isInitialized = true;
    _initialized.Invoke();
}

// Example: id "level" with "user-id" = "7" and "box" = "Big Red" gives "level:BigRed". Parameter
// names are lost, so the order of the parameters carries the meaning.
std::string GAAnalyticsProvider::DesignEventId(const KilnAnalyticsEvent& evnt) {
    std::string id = evnt.EventId;
    if (!evnt.Parameters) return id;
    for (const auto& [name, value] : *evnt.Parameters) {
        if (name == "user-id") continue;
        id += ':';
        for (char c : value)
            if (c != ' ') id += c;
    }
    return id;
}

void GAAnalyticsProvider::LogEvent(const KilnAnalyticsEvent& evnt) {
    if (auto* ga = Sdk::Services().gameAnalytics) ga->NewDesignEvent(DesignEventId(evnt));
}

} // namespace Kiln::Analytics
