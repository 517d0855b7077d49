/*
 * Runs the level's timed boosters from start to finish. A tracker, made on first need, holds the
 * running ones and raises an event when one ends, while the level data keeps its own list from
 * which they can be restored. A new booster enters both before its effects are added to a target,
 * which is either the whole playfield or one dock. When it ends, it leaves the level's list and
 * the same effects come off the target, found again through the dock index stored in the booster's
 * data. InitializeBoosters must come before the first StartBooster, because it returns early once
 * a tracker exists.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "game/economy/boosters/booster_analytics.h"
#include "game/economy/boosters/booster_tracker.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/economy/effects/effects_system.h"
#include "game/level/current_playfield.h"
#include "game/level/packaging_playfield.h"
#include "game/playfield/grid/action_manager.h"
#include "game/playfield/grid/action_node.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

// The docks in the order of their crate pick-up nodes (one per dock).
std::vector<GridObjectTruckSupply*> DocksInNodeOrder() {
    std::vector<GridObjectTruckSupply*> docks;
    ActionManager* actions = Lazy::ActionManager();
    if (!actions) return docks;
    // Nodes without a grid object, or with one that is not a dock, are skipped, so callers need no
    // null check on the docks.
    for (ActionNode* node : actions->Nodes(ActionType::ForkliftEmployeeSupplyActionNode))
        if (auto* dock = node ? dynamic_cast<GridObjectTruckSupply*>(node->gridObject) : nullptr)
            docks.push_back(dock);
    return docks;
}

} // namespace

// Either extends the running booster with the same id or starts a new one, so an id never has its
// effects added twice from here. Returns the running data in both cases, and null only for a null
// booster. While the id is already running, the index argument is ignored and the booster keeps
// its target.
BoosterDataPtr PackagingPlayfield::StartBooster(const std::shared_ptr<BoosterUpgrade>& booster,
                                                std::int32_t index) {
    if (!booster) return nullptr;
    InitializeBoostersTracker();
    const BoosterTracker::BoosterEntry* entry = _boosterTracker->GetActiveBooster(booster->Id());
    LogBoosterActivated(CurrentLevelNo(), booster->Id());
    const engine::DateTime now = engine::Engine::Current().clock().UtcNow();
    if (entry) {
        const BoosterDataPtr running = entry->data;
        // With a duration of 60 and 20 seconds left, a stackable booster ends 80 seconds from now,
        // any other 60 seconds from now.
        const engine::DateTime from = booster->stackableDuration ? running->EndTime() : now;
        running->SetEndTime(from.AddSeconds(booster->duration));
        // Only the event is raised here, because the effects are already on the target from the
        // first start.
        BoosterApplied.Invoke(running, booster.get(), FindBoosterTarget(running));
        return running;
    }
    auto data = std::make_shared<BoosterData>(booster->Id(), now.AddSeconds(booster->duration));
    _boosterTracker->AddTracker(data);
    if (PackagingLevelData* level = LevelData()) level->_activeBoosters.push_back(data);
    // An index of -1 means that no dock was chosen. This has to happen before ApplyBooster, which
    // picks a random dock when the data carries no index.
    if (index != -1) data->SetIndexText(index);
    ApplyBooster(data);
    return data;
}

BoosterDataPtr PackagingPlayfield::StartGlobalPriceBoost() {
    return StartBooster(_globalPriceBooster, -1);
}

BoosterDataPtr PackagingPlayfield::GetActiveBoosterData(const std::string& id) const {
    if (!_boosterTracker) return nullptr;
    const BoosterTracker::BoosterEntry* entry = _boosterTracker->GetActiveBooster(id);
    return entry ? entry->data : nullptr;
}

bool PackagingPlayfield::GlobalPriceBoostActive() const {
    return _globalPriceBooster && GetActiveBoosterData(_globalPriceBooster->Id()) != nullptr;
}

std::shared_ptr<BoosterUpgrade> PackagingPlayfield::GetBoosterUpgrade(const std::string& id) const {
    if (PackagingLevelData* data = LevelData())
        for (const auto& booster : data->availableBoosters)
            if (booster && booster->Id() == id) return booster;
    return nullptr;
}

// ApplyBooster and RemoveBooster both look the upgrade up here, so the effects removed come from
// the same source as those added.
std::shared_ptr<BoosterUpgrade> PackagingPlayfield::UpgradeOf(const BoosterData& data) const {
    if (auto listed = GetBoosterUpgrade(data.id)) return listed;
    if (_globalPriceBooster && _globalPriceBooster->Id() == data.id) return _globalPriceBooster;
    return nullptr;
}

// Adds the upgrade's effects to one target and then announces it. The target is the playfield
// unless the upgrade asks for a random dock; it stays the playfield if no dock is purchased.
void PackagingPlayfield::ApplyBooster(const BoosterDataPtr& data) {
    if (!data) return;
    auto& log = engine::Engine::Current().log();
    const std::shared_ptr<BoosterUpgrade> upgrade = UpgradeOf(*data);
    if (!upgrade) {
        log.Error("[BOOSTER] no booster with id \"{0}\"", data->id);
        return;
    }
    Kiln::EffectsSystem::IStatsHolder* target = this;
    if (upgrade->pickRandomSupply) {
        std::vector<GridObjectTruckSupply*> purchased;
        for (GridObjectTruckSupply* dock : DocksInNodeOrder()) {
            log.Info("[BOOSTER] index: {0}, purchased: {1}", dock->index,
                     dock->Purchased() ? "True" : "False");
            if (dock->Purchased()) purchased.push_back(dock);
        }
        // The index is already there when the caller gave one or when a stored booster is being
        // restored, so the dock is looked up and not drawn again.
        if (data->HasIndex()) {
            target = FindBoosterTarget(data);
        } else if (!purchased.empty()) {
            GridObjectTruckSupply* dock = purchased[static_cast<std::size_t>(
                engine::Engine::Current().random().Range(0, static_cast<int>(purchased.size())))];
            target = dock->TSData();
            // Ties the booster to the drawn dock. Without the index, FindBoosterTarget would
            // answer with the playfield and RemoveBooster would leave the effects on the dock.
            data->SetIndexNumber(dock->index);
            log.Info("[BOOSTER] Picked index: {0}", dock->index);
        }
    }
    for (const auto& effect : upgrade->Effects())
        if (effect) Kiln::EffectsSystem::EffectsSystem::AddEffect(effect, target);
    BoosterApplied.Invoke(data, upgrade.get(), target);
}

// Never returns null: whatever cannot be resolved to a dock with stats falls back to the
// playfield. That covers null data, an upgrade that is not listed or not bound to a dock, a
// missing index and an index no dock has.
Kiln::EffectsSystem::IStatsHolder* PackagingPlayfield::FindBoosterTarget(const BoosterDataPtr& data) const {
    Kiln::EffectsSystem::IStatsHolder* target = const_cast<PackagingPlayfield*>(this);
    if (!data) return target;
    const auto upgrade = GetBoosterUpgrade(data->id);
    const std::optional<std::int32_t> index = data->Index();
    if (!upgrade || !upgrade->pickRandomSupply || !index) return target;
    for (GridObjectTruckSupply* dock : DocksInNodeOrder())
        if (dock->index == *index && dock->TSData()) target = dock->TSData();
    return target;
}

// Mirrors ApplyBooster: same upgrade, same target, effects taken off one by one, and the event
// raised only after they are gone.
void PackagingPlayfield::RemoveBooster(const BoosterDataPtr& data) {
    if (!data) return;
    const std::shared_ptr<BoosterUpgrade> upgrade = UpgradeOf(*data);
    if (!upgrade) {
        engine::Engine::Current().log().Error("[BOOSTER] no booster with id \"{0}\"", data->id);
        return;
    }
    Kiln::EffectsSystem::IStatsHolder* target = FindBoosterTarget(data);
    for (const auto& effect : upgrade->Effects())
        if (effect) Kiln::EffectsSystem::EffectsSystem::RemoveEffect(effect, target);
    BoosterFinished.Invoke(data, upgrade.get(), target);
}

// Called through the tracker's event. The entry is matched by pointer, so the level's list must
// hold the very object the tracker holds, as StartBooster and InitializeBoosters ensure.
void PackagingPlayfield::OnBoosterFinished(const BoosterDataPtr& data) {
    if (PackagingLevelData* level = LevelData()) {
        auto& active = level->_activeBoosters;
        active.erase(std::remove(active.begin(), active.end(), data), active.end());
    }
    RemoveBooster(data);
}

void PackagingPlayfield::InitializeBoosters() {
    if (_boosterTracker) return;
    InitializeBoostersTracker();
    PackagingLevelData* level = LevelData();
    if (!level) return;
    // A booster runs until its end time in real time, the game closed or not: one stored running goes on
    // with what is left of it (same dock, no second activation), one that ended meanwhile is dropped.
    const engine::DateTime now = engine::Engine::Current().clock().UtcNow();
    // The list is emptied first because the loop below refills it with the boosters that go on.
    std::vector<BoosterDataPtr> stored = std::move(level->_activeBoosters);
    level->_activeBoosters.clear();
    for (const BoosterDataPtr& data : stored) {
        // An end time equal to now counts as over. If two stored entries share an id, the first
        // one is restored and the second dropped, since the first is tracked by then.
        if (!data || !(now < data->EndTime()) || !UpgradeOf(*data) || GetActiveBoosterData(data->id))
            continue;
        _boosterTracker->AddTracker(data);
        level->_activeBoosters.push_back(data);
        ApplyBooster(data);
    }
}

void PackagingPlayfield::InitializeBoostersTracker() {
    if (_boosterTracker) return;
    _boosterTracker = std::make_unique<BoosterTracker>(*this);
    // Subscribed once per tracker, right after it is made, so a finished booster is handled once.
    _boosterTracker->BoosterFinished.Subscribe(
        [this](const BoosterDataPtr& data) { OnBoosterFinished(data); });
}
