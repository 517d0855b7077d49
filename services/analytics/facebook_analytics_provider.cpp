/*
 * Forwards events to the Facebook SDK, holding them back until a waiting coroutine has seen the
 * SDK come up.
 */
#include "services/analytics/facebook_analytics_provider.h"

#include "services/sdk/sdk_services.h"

namespace Kiln::Analytics {

void FacebookAnalyticsProvider::Initialize() {
    _eventCache.clear();
    StartRoutine(WaitForSdk());
}

bool FacebookAnalyticsProvider::IsInitCompleted() {
    auto* facebook = Sdk::Services().facebook;
    return facebook && facebook->IsInitialized();
}

engine::Routine FacebookAnalyticsProvider::WaitForSdk() {
    auto ready = [this] { return IsInitCompleted(); };
    co_await engine::WaitUntil(ready);
    BecomeReady("Facebook Analytics ready. Cached Events: {0}");
}

void FacebookAnalyticsProvider::LogEvent(const KilnAnalyticsEvent& evnt) {
    // The SDK can be up before the coroutine notices. _isInitialized is still false then, so new
    // events queue behind the older ones instead of overtaking them.
    if (!IsInitCompleted() || !_isInitialized) {
        _eventCache.push_back(evnt);
        return;
    }
    static const Sdk::IFacebookSdk::Parameters kNone;
    Sdk::Services().facebook->LogAppEvent(evnt.EventId, evnt.Value,
                                          evnt.Parameters ? *evnt.Parameters : kNone);
}

} // namespace Kiln::Analytics
