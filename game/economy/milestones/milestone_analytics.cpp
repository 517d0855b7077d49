/*
 * Reports a reached milestone to analytics as two events, one carrying the numbers as text
 * parameters and one carrying them in its name.
 */
#include "game/economy/milestones/milestone_analytics.h"

#include <string>

#include <fmt/format.h>

#include "services/core/kiln_core.h"

void LogMilestoneHit(int levelNo, int tier, int milestoneLevel) {
    using Kiln::Analytics::KilnAnalyticsEvent;
    auto& analytics = Kiln::Core::KilnCore::AnalyticsManager();
    analytics.LogEvent(KilnAnalyticsEvent("MilestoneHit", 0.0f,
                                          {{"levelNo", std::to_string(levelNo)},
                                           {"index", std::to_string(tier)},
                                           {"xp", std::to_string(milestoneLevel)}}));
    // Level 3 and tier 2 give "MilestoneHit_3_2", an event without parameters of its own.
    analytics.LogEvent(KilnAnalyticsEvent(fmt::format("MilestoneHit_{0}_{1}", levelNo, tier)));
}
