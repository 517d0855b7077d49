#pragma once
#include <map>
#include <optional>
#include <string>

#include "services/analytics/attribution/adjust_attrib_configuration.h"
#include "services/analytics/base_analytics_provider.h"

namespace Kiln::Analytics {

// Turns the events listed in the attribution configuration's token table into attribution events;
// others are dropped at once. Listed events wait in the cache until the attribution module has finished.
class AdjustAnalyticsProvider final : public CachingAnalyticsProvider {
public:
    void Initialize() override;
    void LogEvent(const KilnAnalyticsEvent& evnt) override;

private:
    engine::Routine WaitForAttribution();
    std::map<std::string, std::string> _adjustEventMap;
};

} // namespace Kiln::Analytics
