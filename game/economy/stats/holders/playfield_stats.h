/*
 * Groups the playfield's stats and lists them under the keys by which effect modifiers find them.
 * All of them are fixed stats, so EffectsSystem::SetLevel passes them over.
 */
#pragma once
#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/qz_stats.h"
#include "game/economy/stats/stat_table.h"

// The packaging playfield's stats (authored base values).
struct PlayfieldStats {
    // Each stat has a base of 0 until one is assigned or loaded.
    Kiln::EffectsSystem::FixedStat servicePointCount;
    Kiln::EffectsSystem::FixedStat forkliftEmployeeCount;
    Kiln::EffectsSystem::FixedStat priceMultiplier;
    Kiln::EffectsSystem::FixedStat maxTruckOfferCount;
    Kiln::EffectsSystem::FixedStat boostDurationBonus;
    Kiln::EffectsSystem::FixedStat deliveryPointCount;
    Kiln::EffectsSystem::FixedStat vipProbability;
    Kiln::EffectsSystem::FixedStat singleProductDeliveryProbability;

    // A stat left out here would be invisible to effects, and two under one key would make
    // registration fail.
    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) {
        table.Add(QZStats::ServicePointCount, servicePointCount);
        // Modifiers must use the key, which can differ from the member's name, as here.
        table.Add(QZStats::ForkliftCount, forkliftEmployeeCount);
        table.Add(QZStats::GlobalPriceMult, priceMultiplier);
        table.Add(QZStats::MaxTruckOfferCount, maxTruckOfferCount);
        table.Add(QZStats::BoostDurationMult, boostDurationBonus);
        table.Add(QZStats::DeliveryCount, deliveryPointCount);
        table.Add(QZStats::VipDeliveryProbability, vipProbability);
        table.Add(QZStats::SingleProductDeliveryProbability, singleProductDeliveryProbability);
    }
};
