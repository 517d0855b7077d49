#pragma once
#include "engine/platform/screen.h"
#include "services/analytics/base_analytics_provider.h"

namespace Kiln::Analytics {

// Firebase Analytics: names and parameter names with "-" turned into "_"; the value is not sent. Events
// wait in the cache until the Firebase module has finished.
class FirebaseAnalyticsProvider final : public CachingAnalyticsProvider {
public:
    void Initialize() override;
    void LogEvent(const KilnAnalyticsEvent& evnt) override;
    void OnDestroy() override;

    static std::string ToFirebaseString(std::string text);

private:
    engine::Routine WaitForFirebase();
    engine::Event<engine::NetworkReachability>::Token _reachabilityToken = 0;
    bool _missingReported = false;
};

} // namespace Kiln::Analytics
