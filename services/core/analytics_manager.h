/*
 * Declares the interface through which callers log events without knowing the implementation
 * behind it.
 */
#pragma once
#include "services/core/kiln_analytics_event.h"
#include "services/core/manager.h"

namespace Kiln::Analytics {

class IAnalyticsManager : public Kiln::Core::IManager {
public:
    virtual void LogEvent(const KilnAnalyticsEvent& evnt) = 0;
};

} // namespace Kiln::Analytics
