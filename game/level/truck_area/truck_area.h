#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/actors/truck_node.h"
#include "game/economy/stats/holders/truck_area_stats.h"
#include "game/economy/stats/stats_holder.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class PackagingPlayfield;
class ProductDefinitionQZ;
class Truck;

// What the truck area needs of the movable booster's manager (the mascot): the products it boosts now.
class IBoostedProductSource {
public:
    virtual ~IBoostedProductSource() = default;
    virtual std::vector<ProductDefinitionQZ*> BoostedProducts() const = 0;
    virtual void Init() = 0;
};

// What the truck area needs of the parking assistant: its set-up, once, when the sixth truck of a level
// is made, and at the level's start a look at whether it was hired before a restart.
class IParkingAssistant {
public:
    virtual ~IParkingAssistant() = default;
    virtual void Init() = 0;
    virtual void ResumeIfRunning() {}
};

// The truck the player's finger is drawing from now, if any: the assistant leaves it alone.
class IHeldTruck {
public:
    virtual ~IHeldTruck() = default;
    virtual const Truck* HeldTruck() const = 0;
};

// The road strip where new trucks arrive and wait at fixed places to be sent to a dock. Decides each
// new truck's load and product, refills a freed place after a countdown, and, while the assistant stat
// is on, sends the fullest waiting truck to a free dock at a fixed interval.
class TruckArea : public engine::Component, public Kiln::EffectsSystem::IStatsHolder, public TruckAreaStats {
public:
    static constexpr int kScriptedTruckCount = 19;
    static const std::int32_t scriptedTruckCountsList[kScriptedTruckCount];

    std::vector<std::unique_ptr<TruckNode>> truckNodes; // the places, in order
    std::vector<std::string> truckPrefabs;              // truck template per level number
    PackagingPlayfield* playfield = nullptr;            // set by the playfield before Init
    IParkingAssistant* parkingAssistant = nullptr;
    IBoostedProductSource* BoosterManager = nullptr;
    IHeldTruck* heldTruck = nullptr; // the player input, set by the scene
    // Authored points of the movable booster: where a mascot turns up and where a claimed one waits.
    engine::Ref<engine::Transform> mascotIdleTransform;
    engine::Ref<engine::Transform> mascotStartTransform;
    engine::Ref<engine::GameObject> parkingGuy; // the parking assistant's object
    std::int32_t trucksGenerated = 0;
    std::int32_t trucksServed = 0;    // raised by a dock when a truck leaves it
    std::int64_t itemsLoaded = 0;     // raw items put on every truck made in this level
    std::int64_t itemsDrivenAway = 0; // raw items trucks still held when they left their dock
    std::int32_t truckMinBase = 4, truckMaxBase = 8;
    std::int32_t truckInitialMinBase = 2, truckInitialMaxBase = 5;
    std::int32_t crateCapacity = 4;
    std::int32_t boosterProductGenerationCount = 0;

    const std::vector<std::unique_ptr<TruckNode>>& Nodes() const { return truckNodes; }
    TruckNode* AddNode(); // an authored place; its transforms and countdown are set by the caller
    float parkingAssistantInterval() const;

    void Init();
    void TruckMovedCallback(TruckNode* node);
    Truck* GenerateTruck(TruckNode* node);
    // The waiting truck the assistant sends next: the fullest one the player is not drawing from.
    Truck* NextAssistedTruck() const;

    void Update() override;
    void OnDestroy() override;
    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override { TruckAreaStats::AddStatsTo(table); }

private:
    engine::Routine InitialFillRoutine();
    engine::Routine CooldownRoutine(TruckNode* node);
    engine::Routine ParkingAssistantRoutine();
    void OnAvailableTruckCountChanged(double previous, double current);
    // Makes a truck for an empty place; false (nothing made) when the place holds one or none can be made.
    bool FillPlace(TruckNode* node);

    std::uint64_t _truckCountToken = 0;
    bool _subscribed = false;
};
