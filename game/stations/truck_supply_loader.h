#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/state/product_catalog.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine
class GridObjectTruckSupply;
class Truck;

// A packaging worker of a loading dock: takes a batch of raw items off the parked truck into its box,
// packs them into one crate over the dock's packing duration, stacks the crate on the dock and earns
// money for it. Waits while the dock is full; stops when the truck holds less than a batch.
class TruckSupplyLoader : public engine::Component {
public:
    static constexpr float PackingShare = 0.2f; // part of the duration spent closing the box

    engine::Ref<engine::Transform> _dummyBoxVisual; // the packing box
    engine::Ref<engine::Animator> _packageBoxAnimController;
    std::string moneyEarnSound;

    bool IsPackaging() const { return _isPackaging; }
    bool IsPaused() const { return _isPaused; }
    // Raw items this worker has claimed for its current batch and not yet taken off the truck.
    std::int32_t ClaimedRawItems() const { return _claimedRawItems; }
    // Raw items taken off the truck for the crate being packed (flying into the box or in it).
    std::int32_t RawItemsInHand() const { return _rawItemsInHand; }
    Truck* ServedTruck() const;

    // Starts serving the truck after `delay` seconds. A worker still packing is left as it is (false):
    // its own truck is not finished yet.
    bool StartPackaging(Truck* truck, GridObjectTruckSupply* supplyNode, float delay);
    // The money one crate of `raw` earns on `dock` now.
    static double CrateReward(const ProductDefinitionQZ& raw, const GridObjectTruckSupply& dock);

    void OnDestroy() override;

private:
    engine::Routine PackagingRoutine(float delay);
    // Raw items on the truck not claimed by another worker of the dock.
    std::int32_t UnclaimedRawItems() const;
    void Stop();
    void SetBoxOpen(bool open);
    void ShowBox(bool shown);
    // Every change of whether it packs goes through here: the dock's truck waits for it by signal.
    void SetPackaging(bool packing);
    // Every change of the claimed raw items too: the dock's other workers wait on what is left unclaimed.
    void SetClaimed(std::int32_t claimed);

    bool _isPackaging = false;
    bool _isPaused = false;
    std::int32_t _claimedRawItems = 0;
    std::int32_t _rawItemsInHand = 0;
    engine::Ref<Truck> _truck;
    engine::Ref<GridObjectTruckSupply> _supplyNode;
    engine::RoutineHandle _packingRoutine;
};
