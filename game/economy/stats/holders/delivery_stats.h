/*
 * Groups a delivery station's stats and lists them under the keys that effects use to address
 * them.
 */
#pragma once
#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/level_stat.h"
#include "game/economy/stats/qz_stats.h"
#include "game/economy/stats/stat_table.h"

// A delivery station's stats (GridObjectDelivery).
struct DeliveryStats {
    Kiln::EffectsSystem::FixedStat capacity;         // crates a train takes
    Kiln::EffectsSystem::FixedStat cooldownDuration; // seconds between trains
    // The one level stat here, and so the one that EffectsSystem::SetLevel can move.
    Kiln::EffectsSystem::LevelStat fillPrice;

    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) {
        table.Add(QZStats::TransportCapacity, capacity);
        table.Add(QZStats::CooldownDuration, cooldownDuration);
        table.Add(QZStats::FillPrice, fillPrice);
    }
};
