#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/level_stat.h"
#include "game/economy/stats/qz_stats.h"
#include "game/economy/stats/stat_table.h"

// The stats of a loading dock's record (GODataTruckSupply), with their keys and constructor values.
// The record derives from this block, so the stats are its own members.
struct TruckSupplyStats {
    Kiln::EffectsSystem::LevelStat cratePackingDuration;      // seconds per crate and worker
    Kiln::EffectsSystem::LevelStat packagingRewardMultiplier; // on the money per crate
    Kiln::EffectsSystem::LevelStat upgradeCost;               // price of the next level
    Kiln::EffectsSystem::FixedStat capacity{4};               // crates the dock stacks
    Kiln::EffectsSystem::FixedStat workerCount{1};            // packaging workers per truck
    Kiln::EffectsSystem::FixedStat maxTruckSize{1};
    Kiln::EffectsSystem::FixedStat visualLevel{0}; // index of the dock's visual stage

    void AddStatsTo(Kiln::EffectsSystem::StatTable& table) {
        table.Add(QZStats::PackagingDuration, cratePackingDuration);
        table.Add(QZStats::PackagingPrice, packagingRewardMultiplier);
        table.Add(QZStats::Price, upgradeCost);
        table.Add(QZStats::PackagingInventoryCapacity, capacity);
        table.Add(QZStats::PackagingWorkerCount, workerCount);
        table.Add(QZStats::MaxTruckSize, maxTruckSize);
        table.Add(QZStats::VisualLevel, visualLevel);
    }

    // Writes / reads the seven members into / from the dock's record object, under their member names.
    void StatsToJson(nlohmann::ordered_json& record) const;
    void StatsFromJson(const nlohmann::ordered_json& record, const std::string& where);
};
