#pragma once
#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/qz_stats.h"
#include "game/economy/stats/stat_table.h"

// A product's stats (QZProductData). The holder answers Compatible with ProductConditionMatches.
struct ProductDataStats {
    Kiln::EffectsSystem::FixedStat _productPrice; // profit per item
    Kiln::EffectsSystem::FixedStat _availability; // available while above 0

    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) {
        table.Add(QZStats::ProductProfit, _productPrice);
        table.Add(QZStats::Availability, _availability);
    }
};
