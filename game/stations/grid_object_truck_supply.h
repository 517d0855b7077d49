#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/economy/boosters/booster_data.h"
#include "game/playfield/grid/grid_object.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/product_catalog.h"
#include "game/stations/simple_inventory.h"
#include "game/stations/station_level.h"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
class Image;
class ParticleEffect;
class Text;
class Transform;
} // namespace engine
namespace Kiln::Idle::ItemVisualization {
class GridStacker;
} // namespace Kiln::Idle::ItemVisualization
namespace Kiln::Idle::Milestones {
class MilestoneEntry;
} // namespace Kiln::Idle::Milestones
namespace Kiln::EffectsSystem {
class IStatsHolder;
} // namespace Kiln::EffectsSystem
class ActionNode;
class Item;
class BoosterUpgrade;
class Truck;
class TruckSupplyLoader;
class TruckSupplyVisual;
class UpgradeIndicator;
namespace Kiln::Idle::ItemVisualization {
class InventoryVisualizer;
} // namespace Kiln::Idle::ItemVisualization

// A loading dock: hidden until the level has enough service points, bought through its popup, then
// takes one truck at a time. Its packaging workers turn the parked truck's raw items into crates that
// stack on the dock until forklifts reserve and take them. Grows by levels whose milestones change its
// stats and its visual stage.
class GridObjectTruckSupply : public GridObject, public LevelBound {
public:
    static constexpr const char* ColliderTag = "TruckSupplyGridObject"; // the dock's own tap target
    static constexpr const char* DropZoneTag = "DrawCollider";          // where a drawn path ends
    static constexpr const char* Layer = "TruckLayer";

    // Action nodes, taken at Init: forklifts pick crates up at the first, the parking assistant's route
    // ends at the second.
    ActionNode* employeeSupplyActionNode = nullptr;
    ActionNode* truckHelperActionNode = nullptr;

    // Authored parts (set by the template's factory).
    std::int32_t _packingCount = 4; // raw items per crate
    std::vector<engine::Ref<TruckSupplyLoader>> _packagingWorkers;
    std::vector<engine::Ref<TruckSupplyVisual>> _visuals; // one per visual stage
    engine::Ref<engine::BoxCollider> _interactionTrigger; // the drop zone
    engine::Ref<engine::GameObject> _hiddenIndicator;
    engine::Ref<engine::GameObject> _unlockedIndicator;
    engine::Ref<engine::Transform> _hiddenUITarget;
    engine::Ref<engine::Transform> _purchasedUITarget;
    engine::Ref<engine::Image> _boostIndicator;
    engine::Ref<engine::ParticleEffect> glowFx;
    engine::Ref<engine::Transform> movableTransform; // where a movable booster parks
    engine::Ref<engine::Transform> milestoneReferenceGridObject;
    engine::Ref<engine::Transform> milestoneReferenceGridObjectLocked;
    std::string moneyBagPrefab;
    engine::Ref<engine::Transform> moneyBagStartTransform;
    engine::Ref<engine::Transform> moneyBagEndTransform;
    float moneyBagDivider = 1.0f;
    engine::Ref<engine::Text> itemCountText;
    engine::Ref<Kiln::Idle::ItemVisualization::GridStacker> _invVisualizer; // the visible crate stack
    engine::Ref<engine::Animator> truckAvailableHighlightAnimator;          // the current stage's zone
    engine::Ref<engine::GameObject> groundObject;
    engine::Ref<engine::Text> boosterTimerText;
    engine::Ref<engine::Transform> parkingImage;
    engine::Ref<engine::Image> truckImage;
    glm::vec4 selectedColor{1.0f, 0.85f, 0.2f, 1.0f};
    float ScaleAnimDuration = 0.12f; // seconds
    bool isLeft = true;              // the side the dock's popup opens on
    std::string constructionSound;
    engine::Ref<engine::ParticleEffect> confettiFx;
    engine::Ref<UpgradeIndicator> currentIndicator; // empty while none shows

    engine::Event<const Kiln::Idle::Milestones::MilestoneEntry&> milestoneReached;

    // --- binding ---
    Truck* AssignedTruck() const;
    void SetAssignedTruck(Truck* truck);
    // Binds the truck sent here: the dock hears when it has parked and when it has left.
    void AssignTruck(Truck* truck);
    engine::Component* AssignedMovable() const { return _assignedMovable.get(); }
    void AssignMovable(engine::Component* movable);

    // --- state ---
    GODataTruckSupply* TSData() const;
    bool Purchased() const;
    bool Hidden() const;
    bool Activated() const { return _activated; }
    std::int32_t Capacity() const;
    float CratePackingDuration() const;
    std::int32_t PackingCount() const { return _packingCount; }
    TruckSupplyVisual* CurrentVisual() const;
    // Where a parked truck stands at the current stage.
    engine::Transform* truckTransform() const;
    bool isPackaging() const;
    // Raised when one of its workers starts or stops packing or claims raw items, and when the dock goes.
    engine::WakeSignal packingChanged;
    SimpleInventory& Inventory() { return _inventory; }
    const SimpleInventory& Inventory() const { return _inventory; }
    Kiln::Idle::ItemVisualization::GridStacker* InvVisualizer() const;
    ProductDefinitionPtr lastItemDefinition() const;
    float moneyBagTruckCount() const;

    // --- grid object ---
    engine::Transform* UITarget() override;
    void Hide(bool colliderEnabled) override;
    void Reveal() override;
    void Init(PlayField* playField, GridObjectDataPtr data) override;
    void Activate(bool fromInit);

    // --- crate stock (workers and forklifts) ---
    std::int32_t ItemAvailableCount(const ProductDefinitionPtr& product) const;
    std::int32_t TotalAvailableCount() const;
    bool ReserveItem(const ProductDefinitionPtr& product, std::int32_t count);
    // The first product in stock order with `count` unreserved crates (reserved for the caller); empty if
    // none has.
    ProductDefinitionPtr ReserveAnyItem(std::int32_t count);
    void UnReserveItem(const ProductDefinitionPtr& product, std::int32_t count);
    std::int32_t ReservedCount(const ProductDefinitionPtr& product) const;
    // Takes crates off the stock; the crate flies to `destination`'s stack (or away when none). False,
    // changing nothing, when fewer are held. Reservations stay for the taker to release.
    bool GetItem(const ProductDefinitionPtr& product, std::int32_t count,
                 Kiln::Idle::ItemVisualization::InventoryVisualizer* destination);
    void UpdateNodeAvailability();
    void UpdateItemCountText();
    // A worker's finished crate joins the stock.
    void AddPackedCrate(const ProductDefinitionPtr& crate);
    // Counts for checks over a run: crates made here since the level loaded, and raw items the workers
    // hold between the truck and a finished crate.
    std::int64_t CratesPacked() const { return _cratesPacked; }
    std::int64_t RawItemsInHand() const;

    // --- trucks ---
    void OnTruckArrived();
    // A worker has stopped; once none packs any more the dock lets its truck go and takes a new one.
    void OnWorkerStopped(TruckSupplyLoader* worker);
    void OnTruckLeft(Truck* truck);
    void GenerateMoneyBag();
    void ScaleAnimation();

    // --- levels, milestones, boosts ---
    // What the dock's popup calls to buy the next level (the first buy is the purchase): pays the
    // current upgrade cost and raises the level by one. False, changing nothing, when the money is short,
    // the dock is hidden, or the last milestone level is reached.
    bool BuyNextLevel();
    bool CanBuyNextLevel() const;
    double NextLevelPrice() const;
    void IncrementLevel(int level);
    void Purchase();
    void ApplyMilestone(const Kiln::Idle::Milestones::MilestoneEntry& milestone, bool inGame);
    void CheckForAvailableUpgrades(float delay);
    void OnCurrencyChanged(double previous, double current);
    void OnVisualLevelChanged(double previous, double current);
    void UpdateVisuals(bool useAnim);
    void OnBoosterActivates(const BoosterDataPtr& data, const BoosterUpgrade* upgrade,
                            Kiln::EffectsSystem::IStatsHolder* holder);
    void OnBoosterFinished(const BoosterDataPtr& data, const BoosterUpgrade* upgrade,
                           Kiln::EffectsSystem::IStatsHolder* holder);
    // 3 for a product boosted on this dock, else 1.
    double GetProductMultiplier(const std::string& productId) const;
    const std::set<std::string>& BoostedProducts() const { return _boostedProducts; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ScaleAnimationRoutine();
    engine::Routine StartUpgradeCheckingRoutine();
    void OnInventoryItemChange(Item* item, int itemCount);
    void OnServicePointCountChanged(double previous, double current);
    void OnVisualsAnimCompleted();
    // The product a booster boosts on this dock, or nothing when the booster is meant for another dock or
    // names no product.
    std::optional<std::string> BoostedProductHere(const BoosterDataPtr& data,
                                                  const BoosterUpgrade* upgrade) const;
    void Unsubscribe();

    engine::Ref<Truck> _assignedTruck;
    engine::Ref<engine::Component> _assignedMovable;
    std::map<const ProductDefinitionQZ*, std::int32_t> _reserveCounts;
    std::set<std::string> _boostedProducts;
    SimpleInventory _inventory;
    std::int64_t _cratesPacked = 0;
    bool _activated = false;
    bool _purchased = false;
    engine::RoutineHandle scaleAnimationRoutine;

    std::uint64_t _servicePointToken = 0;
    std::uint64_t _currencyToken = 0;
    std::uint64_t _visualLevelToken = 0;
    std::uint64_t _itemAddedToken = 0, _itemRemovedToken = 0;
    std::uint64_t _boosterAppliedToken = 0, _boosterFinishedToken = 0;
    // The truck bound last hears about its arrival; every truck sent here is heard leaving, also one still
    // driving off when the next one is bound, so each counts as served.
    std::uint64_t _arrivedToken = 0;
    engine::Ref<Truck> _subscribedTruck;
    struct LeavingTruck {
        engine::Ref<Truck> truck;
        std::uint64_t token = 0;
    };
    std::vector<LeavingTruck> _leavingTrucks;
};
