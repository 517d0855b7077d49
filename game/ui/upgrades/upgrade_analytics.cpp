/*
 * Reports a purchase as two events: one carrying level and upgrade as parameters, one with both in
 * its name, such as "UpgradePurchased_3_abc" for level 3 and upgrade "abc".
 */
#include "game/ui/upgrades/upgrade_analytics.h"

#include "services/core/kiln_core.h"

void LogUpgradePurchased(int levelNo, const std::string& upgradeId) {
    auto& analytics = Kiln::Core::KilnCore::AnalyticsManager();
    const std::string level = std::to_string(levelNo);
    analytics.LogEvent(Kiln::Analytics::KilnAnalyticsEvent(
        "UpgradePurchased", 0.0f, {{"playerLevel", level}, {"upgradeId", upgradeId}}));
    analytics.LogEvent(Kiln::Analytics::KilnAnalyticsEvent("UpgradePurchased_" + level + "_" + upgradeId));
}
