#pragma once
#include "services/analytics/base_analytics_provider.h"

namespace Kiln::Analytics {

// GameAnalytics design events: the event id, then ":" and each parameter's value without spaces (the
// "user-id" parameter left out). Ready at once; the service keeps events until it is initialized.
class GAAnalyticsProvider final : public BaseAnalyticsProvider {
public:
    void Initialize() override;
    bool IsInitCompleted() override { return _isInitialized; }
    void LogEvent(const KilnAnalyticsEvent& evnt) override;

    static std::string DesignEventId(const KilnAnalyticsEvent& evnt);

private:
    bool _isInitialized = false;
};

} // namespace Kiln::Analytics
