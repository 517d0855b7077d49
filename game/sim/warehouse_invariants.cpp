/*
 * Checks one frame's warehouse against its rules and writes each break down as text, without
 * changing the game. Check walks the components once and shares what it found, so the object-based
 * rules judge the same set. The conservation, money and dock rules look at the current frame
 * alone. The pooled-item rule also needs _orphanSince, which remembers between checks since when
 * an item has had no owner.
 */
#include "game/sim/warehouse_invariants.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "game/actors/truck.h"
#include "game/items/inventory_visualizer.h"
#include "game/items/item.h"
#include "game/items/item_pool.h"
#include "game/level/packaging_playfield.h"
#include "game/sim/warehouse_counts.h"
#include "game/sim/warehouse_objects.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"

void WarehouseInvariants::Break(std::int64_t frame, const std::string& what) {
    // Breaks past the limit are dropped without a trace, so a full list means at least 20 breaks.
    if (_violations.size() < kMaxViolations) _violations.push_back(fmt::format("frame {}: {}", frame, what));
}

void WarehouseInvariants::Check(std::int64_t frame) {
    ++_framesChecked;
    const WarehouseObjects objects = FindWarehouseObjects();
    CheckConservation(frame, objects);
    CheckMoney(frame);
    CheckDocks(frame, objects);
    CheckPooledItems(frame, objects);
}

void WarehouseInvariants::CheckConservation(std::int64_t frame, const WarehouseObjects& objects) {
    if (!Lazy::PlayField) return;
    const WarehouseCounts c = CountWarehouse(objects);
    // For example, 20 items loaded balance as 8 on trucks, 3 in hand, 8 packed and 1 driven away.
    const std::int64_t itemsAccounted = c.itemsOnTrucks + c.itemsInHand + c.itemsPacked + c.itemsDrivenAway;
    if (itemsAccounted != c.itemsLoaded)
        Break(frame,
              fmt::format("{} raw items loaded onto trucks, but {} on trucks + {} in hand + {} packed + {} "
                          "driven away = {}",
                          c.itemsLoaded, c.itemsOnTrucks, c.itemsInHand, c.itemsPacked, c.itemsDrivenAway,
                          itemsAccounted));
    // Crates taken by trains are not added, as cratesDelivered still includes them. CountWarehouse
    // subtracts the delivered crates to get cratesAtStations, so the two together are held plus
    // taken, and a wrong landed count cancels out here. The next check looks at that count.
    const std::int64_t cratesAccounted =
        c.cratesOnDocks + c.cratesOnForklifts + c.cratesAtStations + c.cratesDelivered;
    if (cratesAccounted != c.cratesPacked)
        Break(frame, fmt::format("{} crates packed, but {} on docks + {} on forklifts + {} at stations + {} "
                                 "delivered = {}",
                                 c.cratesPacked, c.cratesOnDocks, c.cratesOnForklifts, c.cratesAtStations,
                                 c.cratesDelivered, cratesAccounted));
    // With 2 crates held, 3 taken and 6 delivered, 2 + 3 - 6 gives -1 at the stations: more landed
    // than were handed over.
    if (c.cratesAtStations < 0 || c.cratesTakenByTrains > c.cratesDelivered)
        Break(frame,
              fmt::format("{} crates delivered, {} flying in, {} taken by trains: a train took a crate that "
                          "had not landed, or one landed twice",
                          c.cratesDelivered, c.cratesAtStations, c.cratesTakenByTrains));
}

void WarehouseInvariants::CheckMoney(std::int64_t frame) {
    if (CurrentGame::money() < 0.0) Break(frame, fmt::format("money is {}", CurrentGame::money()));
}

void WarehouseInvariants::CheckDocks(std::int64_t frame, const WarehouseObjects& objects) {
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    if (!playfield) return;
    // Trucks heading for or parked at each dock.
    std::map<const GridObjectTruckSupply*, int> bound;
    for (const Truck* truck : objects.trucks) {
        // The found trucks include inactive ones, which may still carry an old state and dock.
        if (!truck->gameObject()->activeInHierarchy()) continue;
        if (truck->state != TruckState::MoveToSupplyGrid && truck->state != TruckState::Unloading) continue;
        const GridObjectTruckSupply* dock = truck->supplyGridObject.get();
        if (!dock) {
            Break(frame,
                  fmt::format("truck '{}' drives to a dock that is gone", truck->gameObject()->name()));
            continue;
        }
        // Counted before the binding is compared, so a truck on the wrong dock still adds to that
        // dock. If trucks A and B both head for a dock assigned to A, B is reported here and the
        // dock again below with 2 trucks.
        ++bound[dock];
        if (dock->AssignedTruck() != truck)
            Break(frame, fmt::format("truck '{}' goes to dock '{}', which is bound to another truck",
                                     truck->gameObject()->name(), dock->gameObject()->name()));
    }
    for (const auto& [dock, trucks] : bound)
        if (trucks > 1)
            Break(frame, fmt::format("dock '{}' holds {} trucks", dock->gameObject()->name(), trucks));
}

void WarehouseInvariants::CheckPooledItems(std::int64_t frame, const WarehouseObjects& objects) {
    engine::Transform* poolParent = ItemPool::PoolParent();
    for (const Item* item : objects.items) {
        const std::uint64_t id = item->instanceId();
        if (!item->InUse) {
            // Forgetting the item here gives its next use a fresh grace period.
            _orphanSince.erase(id);
            // An idle item must be switched off itself, not just hidden by a parent, and sit
            // directly under the pool's parent. This break is written again at each check while it
            // lasts.
            if (item->gameObject()->activeSelf() || item->transform()->parent() != poolParent)
                Break(frame,
                      fmt::format("idle item '{}' is not parked in the pool", item->gameObject()->name()));
            continue;
        }
        const auto* owner = item->OwnerInventory.get();
        // An owner alone is not enough: the item must also be in that owner's list, or it counts
        // as an orphan.
        const bool onItsStack =
            owner && std::any_of(owner->Items().begin(), owner->Items().end(),
                                 [item](const auto& entry) { return entry.live() == item; });
        if (onItsStack || item->InFlight()) {
            _orphanSince.erase(id);
            continue;
        }
        // Reported once, however often the rules are checked; -1 marks an item already reported.
        const auto [it, added] = _orphanSince.try_emplace(id, frame);
        // try_emplace keeps the first frame on later checks. An item first seen without an owner
        // at frame 100 is reported by the first check from frame 400 on, as the grace is 300
        // frames.
        if (!added && it->second >= 0 && frame - it->second >= kOrphanGraceFrames) {
            Break(frame, fmt::format("item '{}' has been in use on no stack and in no flight for {} frames",
                                     item->gameObject()->name(), frame - it->second));
            // The mark stays until the item is idle, stacked or flying again, which erases the
            // entry, so a later loss is reported anew.
            it->second = -1;
        }
    }
}
