/*
 * Runs one packing worker as a routine that lasts from StartPackaging to Stop. Each pass of its
 * loop checks for an unclaimed batch on the truck and for room on the dock, claims the batch,
 * takes it off item by item, adds one crate to the stock and pays when the crate's flight ends.
 * Workers on the same truck respect each other's claims. Truck and dock may go during a wait, so
 * they are fetched again after it.
 */
#include "game/stations/truck_supply_loader.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/animator.h"
#include "game/actors/truck.h"
#include "game/economy/stats/holders/playfield_stats.h"
#include "game/items/grid_stacker.h"
#include "game/items/item.h"
#include "game/products/product_definition_qz.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

Truck* TruckSupplyLoader::ServedTruck() const {
    return _truck.get();
}

// A refusal changes nothing, so the running batch keeps its truck and claim. Truck and dock are
// stored before the routine starts because it reads the truck's product ahead of its first wait.
// With a null truck or dock the routine stops itself after the delay.
bool TruckSupplyLoader::StartPackaging(Truck* truck, GridObjectTruckSupply* supplyNode, float delay) {
    if (_isPackaging) {
        engine::Engine::Current().log().Warning("{0} is still packing; it keeps its current truck",
                                                gameObject()->name());
        return false;
    }
    _truck = truck;
    _supplyNode = supplyNode;
    _claimedRawItems = 0;
    _packingRoutine = StartRoutine(PackagingRoutine(delay));
    // Set in this call, so the truck's wait sees the dock packing at once.
    SetPackaging(true);
    return true;
}

// Takes the raw product's price once per crate, whatever the batch size, times three multipliers:
// a price of 10 with 2, 1.5 and 1 pays 30. Absent dock data or level counts as a factor of 1.
double TruckSupplyLoader::CrateReward(const ProductDefinitionQZ& raw, const GridObjectTruckSupply& dock) {
    auto& product = const_cast<ProductDefinitionQZ&>(raw);
    GODataTruckSupply* data = dock.TSData();
    const double rewardMultiplier = data ? data->packagingRewardMultiplier.Value() : 1.0;
    IStationLevel* level = dock.Level();
    const double globalMultiplier = level ? level->Stats().priceMultiplier.Value() : 1.0;
    return product.Data().ProductPrice().Value() * rewardMultiplier *
           dock.GetProductMultiplier(product.Data().ProductID()) * globalMultiplier;
}

// This worker's own claim is not subtracted. With 10 items on the truck and another worker's claim
// of 4 the result is 6, and it stays 6 as that worker takes an item, since load and claim fall
// together to 9 and 3. The 0 for a missing truck or dock makes the routine stop.
std::int32_t TruckSupplyLoader::UnclaimedRawItems() const {
    Truck* truck = _truck.get();
    GridObjectTruckSupply* dock = _supplyNode.get();
    if (!truck || !truck->inventory || !dock) return 0;
    std::int32_t available = truck->inventory->ItemCount();
    // Two workers on one truck: a batch another worker has started is no longer there for this one.
    for (const auto& worker : dock->_packagingWorkers)
        if (worker && worker.get() != this && worker->ServedTruck() == truck)
            available -= worker->_claimedRawItems;
    return available;
}

// The dock is told last, when the worker already reads as idle, with no truck and no claim.
// _supplyNode stays set because that call needs it.
void TruckSupplyLoader::Stop() {
    _packingRoutine = {};
    SetPackaging(false);
    _isPaused = false;
    _claimedRawItems = 0;
    _rawItemsInHand = 0;
    _truck.reset();
    if (GridObjectTruckSupply* dock = _supplyNode.get()) dock->OnWorkerStopped(this);
}

void TruckSupplyLoader::SetBoxOpen(bool open) {
    if (auto* animator = _packageBoxAnimController.get()) animator->SetBool("Open", open);
}

void TruckSupplyLoader::ShowBox(bool shown) {
    if (auto* box = _dummyBoxVisual.get()) box->gameObject()->SetActive(shown);
}

engine::Routine TruckSupplyLoader::PackagingRoutine(float delay) {
    engine::Log& log = engine::Engine::Current().log();
    Truck* startTruck = _truck.get();
    // Read once, before the delay, and held for the whole run, so crate type and pay don't depend
    // on the truck still being there.
    const ProductDefinitionPtr raw = startTruck ? startTruck->product : nullptr;
    const ProductDefinitionPtr crate = raw ? raw->ConversionTarget() : nullptr;
    if (raw && !crate) log.Error("Conversion target for {0} is not set.", raw->title);

    co_await engine::WaitForSeconds(delay);
    while (true) {
        GridObjectTruckSupply* dock = _supplyNode.get();
        const std::int32_t batch = dock ? dock->PackingCount() : 0;
        // A product with nothing to pack into cannot be packed; the truck leaves with its load.
        if (!dock || !crate || batch <= 0 || UnclaimedRawItems() < batch) {
            Stop();
            co_return;
        }
        if (dock->Inventory().TotalItemCount() >= dock->Capacity()) {
            if (!_isPaused) {
                _isPaused = true;
                dock->UpdateNodeAvailability();
            }
            // Asked only when what it reads changed: the dock's crates, capacity or workers' claims, the
            // truck's load, or the dock or truck going. It resumes on the frame it would have seen it.
            engine::Ref<TruckSupplyLoader> waiting(this);
            GODataTruckSupply* data = dock->TSData();
            Truck* served = _truck.get();
            // Repeats the stop checks from the top of the loop; without them a worker at a full
            // dock would sleep on after its truck or batch had gone. It only decides when to wake,
            // and the loop then tests everything again.
            auto roomOrGone = [waiting, crate] {
                if (!waiting) return true;
                const GridObjectTruckSupply* full = waiting->_supplyNode.get();
                if (!full) return true;
                const std::int32_t count = full->PackingCount();
                return !crate || count <= 0 || waiting->UnclaimedRawItems() < count ||
                       full->Inventory().TotalItemCount() < full->Capacity();
            };
            auto wait = engine::WaitUntil(
                roomOrGone,
                {&dock->packingChanged, &dock->Inventory().changed, data ? &data->capacity.changed : nullptr,
                 served && served->inventory ? &served->inventory->changed : nullptr});
            co_await wait;
            continue;
        }

        _isPaused = false;
        // No wait lies between the check of unclaimed items and this claim, so another worker's
        // routine can't count on the same items.
        SetClaimed(batch);
        ShowBox(true);
        SetBoxOpen(true);
        // Spreads the items over the time not kept for closing the box: at 10 seconds and a batch
        // of 4, about 10 * 0.8 / 4 = 2 seconds each, then 2 more to close. The checks above keep
        // batch over 0.
        const double itemInterval = dock->CratePackingDuration() * (1.0 - PackingShare) / batch;
        engine::Ref<TruckSupplyLoader> self(this);
        for (std::int32_t k = 0; k < batch; ++k) {
            Truck* truck = _truck.get();
            if (truck && truck->inventory) {
                const bool last = k == batch - 1;
                auto landed = [self, last](Item* item) {
                    if (item) item->Fade(0.0f);
                    if (last && self) self->SetBoxOpen(false);
                };
                if (truck->inventory->RemoveItem(raw, _dummyBoxVisual.get(), true, false, landed))
                    ++_rawItemsInHand;
            }
            // Lowered on each pass even if no item came off, so the claim is back at 0 after the
            // batch.
            SetClaimed(_claimedRawItems - 1);
            co_await engine::WaitForSeconds(itemInterval);
        }
        dock = _supplyNode.get();
        if (!dock) {
            Stop();
            co_return;
        }
        co_await engine::WaitForSeconds(dock->CratePackingDuration() * PackingShare);

        dock = _supplyNode.get();
        if (!dock) {
            Stop();
            co_return;
        }
        // The crate joins the stock and the raw items leave the hand with no wait between.
        // Capacity is measured on this stock, so the crate takes up its room before its visual
        // lands.
        dock->AddPackedCrate(crate);
        _rawItemsInHand = 0;
        // Shared with the landing callback, which may outlive this routine.
        auto placed = std::make_shared<bool>(false);
        auto placedSignal = std::make_shared<engine::WakeSignal>();
        engine::Ref<Item> placedCrate;
        auto* stack = dock->InvVisualizer();
        Item* crateItem = stack ? stack->AddItem(crate, _dummyBoxVisual.get(), true, true, false,
                                                 [placed, placedSignal](Item*) {
                                                     *placed = true;
                                                     placedSignal->Raise();
                                                 })
                                : nullptr;
        placedCrate = crateItem;
        if (!crateItem) *placed = true;
        ShowBox(false);
        const glm::vec3 payAt =
            crateItem ? crateItem->transform()->position() : dock->transform()->position();
        // Asked when the crate lands or is destroyed, not every frame of its flight.
        auto landed = [placed, placedCrate] { return *placed || !placedCrate; };
        auto landing =
            engine::WaitUntil(landed, {placedSignal.get(), crateItem ? &crateItem->gone : nullptr});
        co_await landing;

        dock = _supplyNode.get();
        if (!dock) {
            Stop();
            co_return;
        }
        const glm::vec3 at = placedCrate ? placedCrate->transform()->position() : payAt;
        // raw can't be null here: without it crate would be null too, and the loop would have
        // stopped at its first check.
        if (GameManager* manager = Lazy::gameManager.get())
            manager->EarnCurrency(CrateReward(*raw, *dock), at, true, false);
        dock->PlaySound(moneyEarnSound);
        dock->UpdateNodeAvailability();
        dock->UpdateItemCountText();
    }
}

void TruckSupplyLoader::OnDestroy() {
    SetPackaging(false);
}

void TruckSupplyLoader::SetClaimed(std::int32_t claimed) {
    _claimedRawItems = claimed;
    if (GridObjectTruckSupply* dock = _supplyNode.get()) dock->packingChanged.Raise();
}

// The flag is stored before the signal is raised, so a waiter that looks at once reads the new
// value.
void TruckSupplyLoader::SetPackaging(bool packing) {
    _isPackaging = packing;
    if (GridObjectTruckSupply* dock = _supplyNode.get()) dock->packingChanged.Raise();
}
