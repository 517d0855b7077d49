#pragma once
#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/qz_stats.h"
#include "game/economy/stats/stat_table.h"

// The truck area's stats (TruckArea).
struct TruckAreaStats {
    Kiln::EffectsSystem::FixedStat truckGenerationInterval;  // seconds from a freed place to its new truck
    Kiln::EffectsSystem::FixedStat isParkingAssistantActive; // on while above 0
    Kiln::EffectsSystem::FixedStat availableTruckCount;      // last place filled at start

    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) {
        table.Add(QZStats::TruckCooldown, truckGenerationInterval);
        table.Add(QZStats::ParkingAssistant, isParkingAssistantActive);
        table.Add(QZStats::TruckAreaCount, availableTruckCount);
    }
};
