#pragma once
#include <memory>

#include "game/economy/milestones/milestone_container.h"
#include "game/economy/milestones/milestone_user.h"
#include "game/economy/stats/holders/truck_supply_stats.h"
#include "game/economy/stats/stats_holder.h"
#include "game/state/grid_object_data.h"

// A loading dock's placement record: the base placement plus the dock's stats, its level milestones and
// its level. Stored with "$type" "GODataTruckSupply, Crateworks" in the level's grid object list.
class GODataTruckSupply : public GridObjectData,
                          public TruckSupplyStats,
                          public Kiln::EffectsSystem::IStatsHolder,
                          public Kiln::Idle::Milestones::IMilestoneUser {
public:
    Kiln::Idle::Milestones::MilestoneContainer milestones;

    GODataTruckSupply() = default;
    GODataTruckSupply(const GODataTruckSupply&) = default;
    GODataTruckSupply& operator=(const GODataTruckSupply&) = default;

    // The dock level; -1 and 0 both mean not purchased.
    std::int32_t Level() const { return _level; }
    // Stores the level and moves the dock's level stats with it (through the effects system, so an
    // unregistered record only stores it). The dock's effects-system level is its dock level.
    void SetLevel(int level) override;
    bool Purchased() const { return _level > 0; }

    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override { AddStatsTo(table); }
    const Kiln::Idle::Milestones::MilestoneContainer& GetMilestoneContainer() const override {
        return milestones;
    }

    // The base members, then "cratePackingDuration" ... "visualLevel", "milestones", "_level".
    void WriteJson(engine::json::Json& out) const override;
    void ReadJson(const engine::json::Json& in, const std::string& where) override;

private:
    std::int32_t _level = -1;
};

using GODataTruckSupplyPtr = std::shared_ptr<GODataTruckSupply>;
