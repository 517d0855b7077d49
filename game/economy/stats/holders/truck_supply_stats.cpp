/*
 * Saves and loads a loading dock's stats as fields of the dock's own JSON record, with no nested
 * object around them. Both methods must keep the same seven key strings, since a key changed on
 * one side alone no longer finds its value.
 */
#include "game/economy/stats/holders/truck_supply_stats.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

void TruckSupplyStats::StatsToJson(nlohmann::ordered_json& record) const {
    // A LevelStat's JSON form holds its maximum level, table and formula; the current level is not
    // part of it.
    engine::json::Write(record, "cratePackingDuration", cratePackingDuration);
    engine::json::Write(record, "packagingRewardMultiplier", packagingRewardMultiplier);
    engine::json::Write(record, "upgradeCost", upgradeCost);
    engine::json::Write(record, "capacity", capacity);
    engine::json::Write(record, "workerCount", workerCount);
    engine::json::Write(record, "maxTruckSize", maxTruckSize);
    engine::json::Write(record, "visualLevel", visualLevel);
}

void TruckSupplyStats::StatsFromJson(const nlohmann::ordered_json& record, const std::string& where) {
    engine::json::Read(record, "cratePackingDuration", cratePackingDuration, where);
    engine::json::Read(record, "packagingRewardMultiplier", packagingRewardMultiplier, where);
    engine::json::Read(record, "upgradeCost", upgradeCost, where);
    engine::json::Read(record, "capacity", capacity, where);
    engine::json::Read(record, "workerCount", workerCount, where);
    engine::json::Read(record, "maxTruckSize", maxTruckSize, where);
    engine::json::Read(record, "visualLevel", visualLevel, where);
}
