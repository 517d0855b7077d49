/*
 * Copies the player's progress from the data being played into freshly loaded data, writing only
 * to the fresh side. Upgrades, milestones and docks are matched by id, level number and index, map
 * cities by position; whatever finds no match is dropped.
 */
#include "game/reload/level_progress_carry.h"

#include <algorithm>
#include <map>

#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"

void CarryLevelProgress(const LevelData& played, LevelData& fresh) {
    const PackagingLevelData* from = played.Packaging();
    PackagingLevelData* to = fresh.Packaging();
    if (!from || !to) return;
    // Emptied first, so the result holds only what the player bought, in the order of purchase.
    to->purchasedUpgrades.clear();
    for (const std::string& id : from->purchasedUpgrades)
        if (to->GetShopUpgrade(id)) to->purchasedUpgrades.push_back(id);
    to->claimedMilestoneLevels.clear();
    const auto& milestones = to->MilestoneContainer().Milestones();
    for (std::int32_t level : from->claimedMilestoneLevels)
        if (std::any_of(milestones.begin(), milestones.end(),
                        [level](const auto& milestone) { return milestone.Level() == level; }))
            to->claimedMilestoneLevels.push_back(level);
    to->isKeyCollected = from->isKeyCollected;
    to->totalDeliveries = from->totalDeliveries;

    std::map<std::int32_t, int> dockLevels; // by the dock's index
    for (const auto& record : played.gridObjects)
        if (const auto* dock = dynamic_cast<const GODataTruckSupply*>(record.get()))
            dockLevels[dock->index] = dock->Level();
    for (const auto& record : fresh.gridObjects)
        if (auto* dock = dynamic_cast<GODataTruckSupply*>(record.get())) {
            const auto it = dockLevels.find(dock->index);
            // A dock new to the level keeps the level its own data gives it.
            if (it == dockLevels.end()) continue;
            const int maxLevel = dock->upgradeCost.MaxLevel();
            // A maximum of 0 means no cap: level 7 becomes 5 under a maximum of 5, but stays 7
            // under 0.
            dock->SetLevel(maxLevel > 0 ? std::min(it->second, maxLevel) : it->second);
        }
}

void CarryMapProgress(const MapData& played, MapData& fresh) {
    // Has no count to go by: the walk ends at the first place where either map has no item.
    for (int i = 0;; ++i) {
        const MapItemData* from = played.ItemAt(i);
        MapItemData* to = fresh.ItemAt(i);
        if (!from || !to) return;
        to->state = from->state;
    }
}
