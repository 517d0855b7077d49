#pragma once
#include "services/analytics/base_analytics_provider.h"

namespace Kiln::Analytics {

// Facebook app events with the value to sum and the parameters; cached until the SDK reports itself
// initialized (a Facebook SDK that never comes up keeps them cached).
class FacebookAnalyticsProvider final : public CachingAnalyticsProvider {
public:
    void Initialize() override;
    bool IsInitCompleted() override;
    void LogEvent(const KilnAnalyticsEvent& evnt) override;

private:
    engine::Routine WaitForSdk();
};

} // namespace Kiln::Analytics
