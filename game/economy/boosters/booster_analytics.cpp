/*
 * Reports a booster start as two analytics events, one with the level and booster id as parameters
 * and one with both in its name: level 3 and id "fast" give "BoosterActivvated_3_fast".
 */
#include "game/economy/boosters/booster_analytics.h"

#include <fmt/format.h>

#include "services/core/kiln_core.h"

void LogBoosterActivated(int levelNo, const std::string& boosterId) {
    using Kiln::Analytics::KilnAnalyticsEvent;
    auto& analytics = Kiln::Core::KilnCore::AnalyticsManager();
    analytics.LogEvent(KilnAnalyticsEvent(
        "BoosterActivated", 0.0f, {{"playerLevel", std::to_string(levelNo)}, {"boosterId", boosterId}}));
    // The flat event's name is spelled so by the analytics dashboards.
    analytics.LogEvent(KilnAnalyticsEvent(fmt::format("BoosterActivvated_{0}_{1}", levelNo, boosterId)));
}
