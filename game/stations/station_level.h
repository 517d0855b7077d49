#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "game/economy/boosters/booster_data.h"

class BoosterUpgrade;
class GridObjectTruckSupply;
class PackagingLevelData;
class PlayField;
struct PlayfieldStats;
namespace Kiln::EffectsSystem {
class IStatsHolder;
} // namespace Kiln::EffectsSystem

// The object a delivery is made at: whether it counts double and where its feedback shows.
class IDeliveryPoint {
public:
    virtual ~IDeliveryPoint() = default;
    virtual bool IsVipDelivery() const = 0;
    virtual glm::vec3 DeliveryWorldPosition() const = 0;
};

// What a station or an actor asks of the level that placed it: where to report a delivery and a dock,
// the level's stats and counts, how to play a sound, what to ask of the tutorial. The level implements
// it and hands itself over when it makes the station or the actor, before its Init.
class IStationLevel {
public:
    using BoosterEvent =
        engine::Event<const BoosterDataPtr&, const BoosterUpgrade*, Kiln::EffectsSystem::IStatsHolder*>;

    virtual ~IStationLevel() = default;

    // The board the level stands on, its stats (service and delivery points, prices, train odds), its
    // packaging payload (null when the level is of another kind) and the saved game's level number.
    virtual PlayField& Board() = 0;
    virtual PlayfieldStats& Stats() = 0;
    virtual PackagingLevelData* LevelData() const = 0;
    virtual int LevelNo() const = 0;

    // A delivery made at the point; true when no level milestone is left.
    virtual bool OnDelivery(const IDeliveryPoint& point) = 0;
    // A dock that has become active; trucks are sent to the active docks.
    virtual void AddActiveDock(GridObjectTruckSupply& dock) = 0;
    // Active docks with no truck bound to them.
    virtual std::vector<GridObjectTruckSupply*> GetAvailableTruckSupplyGridObjects() const = 0;
    virtual BoosterEvent& BoosterAppliedEvent() = 0;
    virtual BoosterEvent& BoosterFinishedEvent() = 0;
    // The money earned in the last minute.
    virtual double RecentIncome() const = 0;

    // The truck area's tallies; a level without a truck area counts nothing.
    virtual bool HasTruckArea() const = 0;
    virtual std::int32_t TrucksServed() const = 0;
    virtual void CountTruckServed() = 0;
    virtual void CountItemsDrivenAway(std::int64_t items) = 0;

    // A one-shot sound of the level's shared sound source; nothing for an empty clip.
    virtual void PlayOneShot(const std::string& clip) = 0;
    // The tutorial: an expression reads false, and triggers and data are dropped, while it has not started.
    virtual bool TutorialEvaluate(const std::string& expression) = 0;
    virtual void TutorialTrigger(const std::string& trigger) = 0;
    virtual void TutorialSetData(const std::string& key, bool value) = 0;
};

// A station or an actor that works for a level. Without one (on a bare board) it works on its own and
// reports nothing.
class LevelBound {
public:
    void BindLevel(IStationLevel* level) { _level = level; }
    IStationLevel* Level() const { return _level; }
    // Through the level's shared sound source; nothing without a level.
    void PlaySound(const std::string& clip) const {
        if (_level) _level->PlayOneShot(clip);
    }

private:
    IStationLevel* _level = nullptr;
};
